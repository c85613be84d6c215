/*
 * Checks ParseEffectFile, which turns the text of an effect into parameters, shaders and
 * techniques or reports a line and a message. One text, kEffect, serves twice: it is parsed whole
 * and compared entry by entry, and it is cut and altered at random for ExpectSoundOrRefused.
 * Passes refer to shaders and parameters by their index in the file's lists, so that helper looks
 * for indexes past the end in whatever was accepted.
 */
#include "engine/formats/effect_file.h"

#include "engine/base/text.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr std::string_view kEffect = R"(// A comment with a } in it.
float4x3 Bones[55] : register(vs, c91);
float4 Color : register(vs, c0) : REGISTER(ps, c31) = {1, -0.5f, .25, 2e-1};
float unbound = 3;
VertexShader Skin = asm {
    vs_2_0 ; not closed by }
    /* nor by
       } */ mov oPos, c0
};
technique First {
    pass P0 {
        cullmode = NONE;
        ColorWriteEnable = Red | 0x8;
        MipMapLodBias[15] = -0.5;
        ColorArg1 = Texture | Complement;
        TextureFactor = <Color>;
        VertexShader = (Skin);
    }
    pass { VertexShader = NULL; PixelShader = asm { ps_2_0 }; }
};
technique Empty {})";

TEST(EffectFile, ReadsTheWholeSubset)
{
    TEffectError error;
    const std::optional<TEffectFile> file = ParseEffectFile(kEffect, error);
    ASSERT_TRUE(file) << error.line << ": " << error.message;

    ASSERT_EQ(file->parameters.size(), 3u);
    // Three registers for each of 55 matrices make 165; from c91 they end at c255, the last of
    // 256.
    EXPECT_EQ(file->parameters[0].RegisterCount(), 165);
    EXPECT_EQ(file->parameters[0].firstRegister, (std::array{91, -1}));
    EXPECT_EQ(file->parameters[1].firstRegister, (std::array{0, 31}));
    EXPECT_EQ(file->parameters[1].initial, (std::vector{1.0f, -0.5f, 0.25f, 0.2f}));

    ASSERT_EQ(file->shaders.size(), 2u);
    EXPECT_EQ(file->shaders[0].line, 5);
    // A comment becomes one space plus the line ends within it, which keeps the assembler's lines
    // in step with the file's.
    EXPECT_EQ(file->shaders[0].source, "\n    vs_2_0  \n     \n mov oPos, c0\n");
    EXPECT_EQ(file->shaders[1].line, 19);

    ASSERT_EQ(file->techniques.size(), 2u);
    const std::vector<TEffectPass>& passes = file->techniques[0].passes;
    ASSERT_EQ(passes.size(), 2u);
    // P0 names no pixel shader and gets kKeepShader, which is distinct from the kNullShader of an
    // explicit NULL.
    EXPECT_EQ(passes[0].shaders, (std::array{0, TEffectPass::kKeepShader}));
    EXPECT_EQ(passes[1].shaders, (std::array{TEffectPass::kNullShader, 1}));
    const std::vector<TEffectState>& states = passes[0].states;
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[1].value, 9u);
    EXPECT_EQ(states[2].key.index, 15u);
    // A float state is kept as its bit pattern in the integer value.
    EXPECT_EQ(std::bit_cast<float>(states[2].value), -0.5f);
    // Texture is 2 and Complement 0x10 in Direct3D.
    EXPECT_EQ(states[3].value, 0x12u);
    EXPECT_EQ(states[4].parameter, 1);
}

TEST(EffectFile, SaysWhereAndWhyItRefuses)
{
    // Each expected text is searched for within "line: message", so a case can check either or
    // both. Bones from c37 needs 55 x 4 = 220 registers and would reach 257; the matrix at c0
    // covers c0 to c3, so b at c3 overlaps it; c2147483647 plus one register no longer fits an
    // int.
    const std::pair<const char*, const char*> cases[] = {
        {"", "1: the file has no technique"},
        {"\n\ntexture Map;", "3: expected a parameter, a shader or a technique but found 'texture'"},
        {"\x01\x09\xFF\xFE", "found the byte 0x01"},
        {"float a\n\nfloat b;", "3: expected ';'"},
        {"float a;\nfloat4 a\n;", "2: 'a' is declared twice"},
        {"float a[0];", "needs an element"},
        {"float a[99999999999];", "a whole number from 0 to 256"},
        {"float2 a = {1};", "takes 2 values"},
        {"float a = 1e99;", "expected a number"},
        {"float a : register(vs, s0);", "a constant register"},
        {"float a : register(vs, c2147483647);", "does not fit"},
        {"float4x4 Bones[55] : register(vs, c37);", "does not fit into 256"},
        {"float4x4 a : register(ps, c29);", "does not fit into 32"},
        {"matrix a : register(vs, c0);\nfloat b : register(vs, c3);", "2: 'b' overlaps 'a'"},
        {"technique T { pass {\nGlitter = true; } }", "2: expected a state"},
        {"technique T { pass { CullMode = Linear; } }", "a value of CullMode"},
        {"technique T { pass { ColorOp[8] = Add; } }", "from 0 to 7"},
        {"float a; technique T { pass { TextureFactor = (a); } }", "'a' is no float4"},
        {"PixelShader P = asm {}; technique T { pass { VertexShader = (P); } }", "'P' is not declared"},
        {"\nPixelShader P = asm {\nps_2_0", "2: the asm block is not closed"},
        {"technique T {}\n/* open\n", "2: the comment is not closed"},
    };
    for (const auto& [text, expected] : cases) {
        TEffectError error;
        EXPECT_FALSE(ParseEffectFile(text, error)) << text;
        const std::string said = Format("%d: %s", error.line, error.message.c_str());
        EXPECT_TRUE(ContainsText(said, expected)) << said;
    }
}

/// Whatever is accepted must be safe to run: every index and register in it exists.
void ExpectSoundOrRefused(std::string_view text)
{
    // An exact copy, so that the sanitizer sees a read past the end.
    const std::vector<char> copy(text.begin(), text.end());
    TEffectError error;
    const std::optional<TEffectFile> file = ParseEffectFile({copy.data(), copy.size()}, error);
    if (!file) {
        EXPECT_TRUE(error.line > 0 && !error.message.empty());
        return;
    }
    for (const TEffectParameter& parameter : file->parameters) {
        EXPECT_GT(parameter.RegisterCount(), 0);
        if (const int first = parameter.FirstRegister(ShaderStage::Vertex); first != -1) {
            EXPECT_TRUE(first >= 0 && first + parameter.RegisterCount() <= 256);
        }
    }
    for (const TEffectTechnique& technique : file->techniques)
        for (const TEffectPass& pass : technique.passes) {
            // Just the upper bound is checked, because kKeepShader and kNullShader stand in the
            // same fields. The signed size matters: with an unsigned one, a negative marker would
            // compare as a huge index.
            EXPECT_LT(std::ranges::max(pass.shaders), std::ssize(file->shaders));
            for (const TEffectState& state : pass.states)
                EXPECT_LT(state.parameter, std::ssize(file->parameters));
        }
}

TEST(EffectFile, TruncatedAndCorruptedTextsFailCleanly)
{
    for (size_t length = 0; length < kEffect.size(); ++length)
        ExpectSoundOrRefused(kEffect.substr(0, length));

    // The fixed seed makes a failing round come back in the next run.
    std::mt19937 random(1);
    for (int round = 0; round < 20000; ++round) {
        std::string text(kEffect);
        for (int change = 0; change <= round % 3; ++change) {
            // The text cannot become empty here: a change removes at most 7 characters, and a
            // round makes at most three.
            const size_t at = random() % text.size();
            // Odd rounds overwrite single bytes; even rounds put up to 23 characters of kEffect in
            // place of up to 7, which gives valid words in wrong places.
            if (round % 2)
                text[at] = char(random());
            else
                text.replace(at, random() % 8, kEffect.substr(random() % kEffect.size(), random() % 24));
        }
        ExpectSoundOrRefused(text);
    }
}

} // namespace
