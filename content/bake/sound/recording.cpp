/*
 * Shapes recordings in place and turns them into Ogg Vorbis bytes. The effects work directly on
 * the frames at kRate, and a TSmoother carries its level from one sample to the next. EncodeVorbis
 * feeds a TVorbisEncoder in chunks and must finish with an empty one before it takes the file.
 * Inside the encoder, samples become blocks, then packets, then Ogg pages, which are appended to
 * one buffer.
 */
#include "content/bake/sound/recording.h"

#include "content/bake/kit/output.h"
#include "engine/base/math.h"

#include <algorithm>
#include <array>
#include <vorbis/vorbisenc.h>

namespace {

/// Owns libvorbis's state for one file.
class TVorbisEncoder {
public:
    explicit TVorbisEncoder(int channels)
    {
        constexpr float kQuality = 0.2f;
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, channels, kRate, kQuality) != 0)
            FailBake("The Vorbis encoder refuses the format.");
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&state_, &info_);
        vorbis_block_init(&state_, &block_);
        ogg_stream_init(&stream_, 1);

        ogg_packet headers[3];
        vorbis_analysis_headerout(&state_, &comment_, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
            ogg_stream_packetin(&stream_, &header);
        // Flushing closes the page even if it is not full, since Vorbis audio must begin on a
        // fresh page after the headers.
        TakePages(ogg_stream_flush);
    }
    // The libvorbis structs point at one another and own memory, so a copy would share it and free
    // it twice.
    TVorbisEncoder(const TVorbisEncoder&) = delete;

    ~TVorbisEncoder()
    {
        // Cleared in the reverse order of their making; the info goes last because the state
        // refers to it.
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&state_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    /// No frames end the file.
    void Encode(std::span<const Vec2> frames)
    {
        float** channels = vorbis_analysis_buffer(&state_, int(frames.size()));
        for (int channel = 0; channel < info_.channels; ++channel)
            std::ranges::transform(frames, channels[channel], channel == 0 ? &Vec2::x : &Vec2::y);
        // A count of zero tells libvorbis that the stream ends, and it then releases the samples
        // it still holds.
        vorbis_analysis_wrote(&state_, int(frames.size()));
        // Samples too few for a whole block wait in state_ for the next call.
        while (vorbis_analysis_blockout(&state_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&state_, &packet);)
                ogg_stream_packetin(&stream_, &packet);
        }
        TakePages(ogg_stream_pageout);
    }

    const Bytes& File() const { return file_; }

private:
    void TakePages(int (*next)(ogg_stream_state*, ogg_page*))
    {
        // A page points into memory that the stream reuses, so it is copied before the next one is
        // asked for.
        for (ogg_page page; next(&stream_, &page);) {
            file_.insert(file_.end(), page.header, page.header + page.header_len);
            file_.insert(file_.end(), page.body, page.body + page.body_len);
        }
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state state_;
    vorbis_block block_;
    ogg_stream_state stream_;
    Bytes file_;
};

} // namespace

Vec2 Pan(float place)
{
    // The squares of the gains add up to 1, so loudness holds across the field: place 0 gives
    // about 0.71 to both sides, and -1 gives 1 and 0.
    return {std::cos((place + 1) * kPi / 4), std::sin((place + 1) * kPi / 4)};
}

float TSmoother::Step(float input, float hertz)
{
    const float turn = 2 * kPi * hertz / kRate;
    // The share stays below 1 for any positive pitch, so the level cannot overshoot its input. At
    // 4500 Hz, turn is 0.88 and the share 0.47. The pitch may change from step to step, as only
    // the level is kept.
    return level_ = Lerp(level_, input, turn / (1 + turn));
}

// Eight delay lines of unrelated lengths, each feeding all the others.
void Reverberate(TRecording& recording, float seconds, float wet)
{
    constexpr std::array<size_t, 8> kDelays = {1039, 1327, 1601, 1949, 2293, 2707, 3169, 3719};
    constexpr float kDampingHertz = 4500;
    std::array<std::vector<float>, 8> lines;
    std::array<TSmoother, 8> dampers;
    std::array<float, 8> losses, echoes;
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].resize(kDelays[i]);
        // The loss per pass depends on the line's length, so that all lines fall to a thousandth,
        // or 60 dB, after `seconds`, which must be above zero. For 1.1 seconds, the 1039-frame
        // line keeps about 0.82 per pass.
        losses[i] = std::pow(0.001f, float(kDelays[i]) / (seconds * kRate));
    }
    for (size_t now = 0; now < recording.size(); ++now) {
        // Each slot holds what was written one delay ago, or zero in the first round, and must be
        // read before this frame overwrites it.
        for (size_t i = 0; i < lines.size(); ++i)
            echoes[i] = losses[i] * dampers[i].Step(lines[i][now % kDelays[i]], kDampingHertz);
        const Vec2 heard = {echoes[0] - echoes[2] + echoes[5] - echoes[7],
                            echoes[1] - echoes[3] + echoes[4] - echoes[6]};
        // A Hadamard transform mixes without gain or loss.
        for (const size_t stride : {1, 2, 4}) {
            for (size_t i = 0; i < lines.size(); ++i) {
                // Visits each pair once, from its lower index. With stride 2 the pairs are 0-2,
                // 1-3, 4-6 and 5-7.
                if (i & stride)
                    continue;
                const float a = echoes[i], b = echoes[i + stride];
                echoes[i] = (a + b) / std::sqrt(2.0f);
                echoes[i + stride] = (a - b) / std::sqrt(2.0f);
            }
        }
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i][now % kDelays[i]] = echoes[i] + (i % 2 ? recording[now].y : recording[now].x);
        // The dry frame changes only after the lines have taken it in. The recording does not
        // grow, so the caller must leave silence at its end for the tail.
        recording[now] = recording[now] + heard * (wet / 2);
    }
}

void NormalizeTo(TRecording& recording, float peak)
{
    // Starting just above zero avoids a division by zero when the recording is empty or silent.
    float loudest = 1e-9f;
    for (const Vec2 frame : recording)
        loudest = std::max({loudest, std::abs(frame.x), std::abs(frame.y)});
    for (Vec2& frame : recording)
        frame = frame * (peak / loudest);
}

Bytes EncodeVorbis(std::span<const Vec2> frames, int channels)
{
    constexpr size_t kChunk = 4096;
    TVorbisEncoder encoder(channels);
    for (size_t done = 0; done < frames.size(); done += kChunk)
        encoder.Encode(frames.subspan(done, std::min(kChunk, frames.size() - done)));
    // Needed even when there are no frames at all, as it is what closes the stream.
    encoder.Encode({});
    return encoder.File();
}
