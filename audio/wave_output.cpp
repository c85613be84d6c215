/*
 * Plays a mixer's output through a ring of buffers that a worker thread refills. The constructor
 * opens the device, prepares the buffers and only then starts the thread. Feed mixes and queues
 * the buffers in turn, sleeping on an event that both the driver and the destructor signal.
 */
#include "audio/wave_output.h"

TWaveOutput::TWaveOutput(TMixer& mixer, int rate)
    : mixer_(mixer), wake_(CreateEventA(nullptr, FALSE, FALSE, nullptr))
{
    const WAVEFORMATEX format{.wFormatTag = WAVE_FORMAT_PCM,
                              .nChannels = 2,
                              .nSamplesPerSec = DWORD(rate),
                              .nAvgBytesPerSec = DWORD(rate) * 4,
                              .nBlockAlign = 4,
                              .wBitsPerSample = 16};
    // With device_ null no thread is started, and the destructor has only the event to close.
    if (!wake_ || waveOutOpen(&device_, WAVE_MAPPER, &format, DWORD_PTR(wake_), 0, CALLBACK_EVENT) !=
                      MMSYSERR_NOERROR) {
        device_ = nullptr;
        return;
    }
    for (TBuffer& buffer : buffers_) {
        buffer.header.lpData = reinterpret_cast<char*>(buffer.samples.data());
        buffer.header.dwBufferLength = sizeof buffer.samples;
        waveOutPrepareHeader(device_, &buffer.header, sizeof buffer.header);
    }
    thread_ = std::thread(&TWaveOutput::Feed, this);
}

TWaveOutput::~TWaveOutput()
{
    if (device_) {
        // The order matters: the flag is set before the event so that the woken thread sees it,
        // and the join ensures that nothing is queued after the reset. The reset hands back
        // buffers still queued, which could not be unprepared otherwise.
        closing_ = true;
        SetEvent(wake_);
        thread_.join();
        waveOutReset(device_);
        for (TBuffer& buffer : buffers_)
            waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
        waveOutClose(device_);
    }
    if (wake_)
        CloseHandle(wake_);
}

void TWaveOutput::Feed()
{
    // The show draws frames back to back and would otherwise starve this thread on a single core.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);

    for (size_t next = 0; !closing_;) {
        TBuffer& buffer = buffers_[next];
        // Buffers are queued in ring order, so this one is the oldest still playing.
        if (buffer.header.dwFlags & WHDR_INQUEUE) {
            WaitForSingleObject(wake_, 100);
            continue;
        }
        mixer_.Mix(buffer.samples);
        if (waveOutWrite(device_, &buffer.header, sizeof buffer.header) == MMSYSERR_NOERROR)
            next = (next + 1) % kBufferCount;
        else
            WaitForSingleObject(wake_, 100); // the device is gone, unplugged perhaps: don't spin
    }
}
