#include "audio/mixer/decoder.h"
#include "tests/audio/sound_files.h"
#include "tests/support/sound/wav.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

std::vector<TFrame> ReadAll(TDecoder& decoder)
{
    std::vector<TFrame> frames;
    TFrame piece[333];
    while (const size_t count = decoder.Read(piece))
        frames.insert(frames.end(), piece, piece + count);
    return frames;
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
        EXPECT_EQ(decoder->Rate(), kToneRate);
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
            const Bytes file = Damaged(whole, random, round % 2);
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
