/*
 * Builds WAV files in memory, chunk by chunk, with the shorter forms ending in the one that takes
 * raw bytes.
 */
#include "tests/support/sound/wav.h"

#include "engine/formats/byte_writer.h"

Bytes MakeWav(ByteView data, TWavLayout layout)
{
    // Bytes of one sample in every channel: 2 channels of 16 bits give 4.
    const int frameSize = layout.channels * layout.bits / 8;
    TByteWriter file;
    file.Append(AsBytes("RIFF"));
    // The bytes after this field: 4 for WAVE, 24 for the format chunk, 12 for the note with its
    // pad byte and 8 for the data header.
    file.Write(uint32_t(48 + data.size()));
    file.Append(AsBytes("WAVEfmt "));
    file.Write(uint32_t(16));
    file.Write(uint16_t(layout.formatTag));
    file.Write(uint16_t(layout.channels));
    file.Write(uint32_t(layout.rate));
    file.Write(uint32_t(layout.rate * frameSize));
    file.Write(uint16_t(frameSize));
    file.Write(uint16_t(layout.bits));
    file.Append(AsBytes("note"));
    file.Write(uint32_t(3));
    file.WriteText("odd");
    file.Append(AsBytes("data"));
    file.Write(uint32_t(data.size()));
    file.Append(data);
    return file.Data();
}

Bytes MakeWav(const std::vector<int16_t>& samples, int rate)
{
    return MakeWav({reinterpret_cast<const uint8_t*>(samples.data()), 2 * samples.size()}, {.rate = rate});
}

Bytes MakeSteadyWav(int16_t level, size_t frames)
{
    return MakeWav(std::vector(frames, level));
}
