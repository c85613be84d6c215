#include "audio/mixer/decoder.h"
#include "tests/support/sound/wav.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vorbis/vorbisenc.h>

namespace {

constexpr int kToneFrames = 60000;

std::vector<TFrame> ReadAll(TDecoder& decoder)
{
    std::vector<TFrame> frames;
    TFrame piece[333];
    while (const size_t count = decoder.Read(piece))
        frames.insert(frames.end(), piece, piece + count);
    return frames;
}

float Tone(int frame, int channel)
{
    return 0.5f * std::sin(float(frame) * (channel == 0 ? 0.05f : 0.11f));
}

/// Tone, through the reference encoder.
Bytes EncodeTone(int channels)
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, 32000, 0.6f);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 1);

    Bytes file;
    const auto flush = [&] {
        for (ogg_page page; ogg_stream_flush_fill(&stream, &page, 1000);) {
            file.insert(file.end(), page.header, page.header + page.header_len);
            file.insert(file.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers)
        ogg_stream_packetin(&stream, &header);
    flush();

    float** input = vorbis_analysis_buffer(&dsp, kToneFrames);
    for (int channel = 0; channel < channels; ++channel)
        for (int frame = 0; frame < kToneFrames; ++frame)
            input[channel][frame] = Tone(frame, channel);
    vorbis_analysis_wrote(&dsp, kToneFrames);
    vorbis_analysis_wrote(&dsp, 0);
    for (ogg_packet packet; vorbis_analysis_blockout(&dsp, &block) == 1;) {
        vorbis_analysis(&block, &packet);
        ogg_stream_packetin(&stream, &packet);
    }
    flush();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

TEST(Decoder, ReadsEveryKindOfPcm)
{
    const struct {
        TWavLayout layout;
        Bytes data;
        float left, right;
    } cases[] = {
        {{.bits = 8}, {0x40}, -0.5f, -0.5f},
        {{.channels = 2}, {0, 0x40, 0, 0xE0}, 0.5f, -0.25f},
        {{.channels = 3, .bits = 8}, {0xC0, 0x80, 0}, 0.5f, 0},
        {{.bits = 24}, {0, 0, 0xC0}, -0.5f, -0.5f},
        {{.bits = 32}, {0, 0, 0, 0x20}, 0.25f, 0.25f},
        {{.channels = 2, .bits = 32, .formatTag = 3}, {0, 0, 0, 0x3F, 0, 0, 0xC0, 0x7F}, 0.5f, 0},
    };
    for (const auto& test : cases) {
        const auto decoder = DecodeWhole(MakeWav(test.data, test.layout));
        ASSERT_TRUE(decoder);
        const auto frames = ReadAll(*decoder);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].left, test.left);
        EXPECT_EQ(frames[0].right, test.right);
    }
}

TEST(Decoder, RefusesWhatItCannotPlay)
{
    const Bytes data(64);
    for (const TWavLayout layout : {TWavLayout{.rate = 0}, {.channels = 0}, {.bits = 4}, {.formatTag = 2}})
        EXPECT_FALSE(OpenDecoder(MakeWav(data, layout)));
    EXPECT_FALSE(OpenDecoder(MakeSteadyWav(0, 0)));
    EXPECT_FALSE(OpenDecoder({}));
    EXPECT_FALSE(OpenDecoder(AsBytes("OggS and then nothing that a page would hold")));
}

TEST(Decoder, VorbisHasItsExactLengthOnEveryPass)
{
    for (const int channels : {1, 2}) {
        const Bytes file = EncodeTone(channels);
        const auto decoder = OpenDecoder(file);
        ASSERT_TRUE(decoder);
        EXPECT_EQ(decoder->Rate(), 32000);
        for (int pass = 0; pass < 3; ++pass) {
            const auto frames = ReadAll(*decoder);
            ASSERT_EQ(frames.size(), size_t(kToneFrames));
            for (int i = 0; i < kToneFrames; ++i) {
                ASSERT_NEAR(frames[i].left, Tone(i, 0), 0.1f) << i;
                ASSERT_NEAR(frames[i].right, Tone(i, channels - 1), 0.1f) << i;
            }
            decoder->Rewind();
        }
    }
}

TEST(Decoder, DamagedFilesAreRefusedOrPlayUpToTheDamage)
{
    std::mt19937 random(7);
    for (const Bytes& whole : {EncodeTone(2), MakeSteadyWav(9, 40)}) {
        int played = 0, refused = 0;
        for (int round = 0; round < 400; ++round) {
            Bytes file(whole.begin(), whole.end() - (round % 2 ? random() % whole.size() : 0));
            file[random() % file.size()] = uint8_t(random());
            const auto decoder = OpenDecoder(file);
            ++(decoder ? played : refused);
            if (decoder) {
                const size_t length = ReadAll(*decoder).size();
                EXPECT_LE(length, size_t(kToneFrames));
                decoder->Rewind();
                EXPECT_EQ(ReadAll(*decoder).size(), length);
            }
        }
        EXPECT_GT(played, 0);
        EXPECT_GT(refused, 0);
    }
}

} // namespace
