/*
 * Runs FindBreaches over the shipped effects, the example in the documentation and small effects
 * built here, and compares the breaches as text. Vertex and Pixel wrap a few instructions into a
 * whole effect with declared inputs, eight constants and r0 set, so that a case shows little but
 * the lines that matter. Accepted effects must give an empty report. A refused one must mention
 * the expected breach, and further breaches beside it do not fail the test.
 */
#include "tests/content/shaders/shader_rules.h"

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "tests/support/paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// One line for each breach, so an empty string means that there is none.
std::string Report(std::string_view effect)
{
    std::string report;
    for (const TEffectError& breach : FindBreaches(effect))
        report += Format("line %d: %s\n", breach.line, breach.message.c_str());
    return report;
}

// Ends every copy with a line break, since the listing takes one instruction per line: "x" twice
// gives "x\nx\n", and zero times gives nothing.
std::string Repeat(const std::string& line, int times)
{
    return times == 0 ? "" : line + "\n" + Repeat(line, times - 1);
}

/// An effect whose vertex shader has `body` after r0 is set, and then `ending`.
std::string Vertex(const std::string& body, const std::string& ending = "m4x4 oPos, v0, c0")
{
    return "float4 p[8] : register(vs, c0); technique T { pass { VertexShader = asm {\n"
           "vs_2_0\n dcl_position v0\n dcl_normal v1\n mov r0, v0\n" +
           body + "\n" + ending + "\n}; } }";
}

/// The same for a pixel shader.
std::string Pixel(const std::string& body, const std::string& ending = "mov oC0, r0")
{
    // The inputs differ on purpose of use: t0 has only x and y while t1 is whole, s0 is 2D while
    // s1 takes three components, and s2 is not declared. The two movs take 2 of the 64 arithmetic
    // slots.
    return "float4 p[8] : register(ps, c0); technique T { pass { PixelShader = asm {\n"
           "ps_2_0\n dcl t0.xy\n dcl t1\n dcl v0\n dcl_2d s0\n dcl_cube s1\n mov r0, v0\n" +
           body + "\n" + ending + "\n}; } }";
}

TEST(ShaderRules, EveryShippedEffectKeepsThem)
{
    int count = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(SourcePath("content/Data/Shaders"))) {
        if (!EqualsNoCase(entry.path().extension().string(), ".fx"))
            continue;
        ++count;
        // An effect that cannot be parsed fails as well, since the parser's error is part of the
        // report.
        EXPECT_EQ(Report(AsText(ReadFileBytes(entry.path()).value())), "") << entry.path();
    }
    // Without this the test would pass on a directory that has no effects.
    EXPECT_GT(count, 0);
}

TEST(ShaderRules, TheDocumentedExampleKeepsThem)
{
    const std::string document(AsText(ReadFileBytes(SourcePath("docs/effects.md")).value()));
    // Starts at the end of the fence line, so that neither the fence nor its language name is
    // taken for effect code, and the search for the closing fence cannot find the opening one. If
    // there is no such block, substr throws and the test fails.
    const size_t start = document.find('\n', document.find("```hlsl"));
    EXPECT_EQ(Report(document.substr(start, document.find("```", start) - start)), "");
}

TEST(ShaderRules, AcceptWhatIsJustWithinThem)
{
    // Several cases sit exactly on a limit: 251 movs bring the vertex shader to 256 slots, 62
    // bring the pixel shader to 64 beside 32 texture slots, and four samples through r0 reach
    // dependency depth 4. Others use an exemption, such as the two different constants of sincos,
    // or a value put together by partial writes.
    for (const std::string& effect : {
             Vertex(
                 "mad r11, v0, c1.x, c1.y\n add r1, v0, v0.zwxy\n pow r0.x, r0.x, r1.y\n lrp r1, r0, r1, c0"),
             Vertex("mov r1.y, c0\n mov r2.x, r1.y\n mova a0.y, r1\n m4x3 r3.xyz, v0, c[a0.y + 4]"),
             Vertex("sincos r1.xy, r0.x, c4, c5", "mov oPos.xy, r1\n mov oPos.zw, c0"),
             Vertex(Repeat("mov r1, r0", 251)),
             Pixel("mul_sat r1, v0, t1.wzyx\n texld r2, t0, s0\n texld r3, t1, s1\n dp2add r0, t0, r1, c0.a"),
             Pixel(Repeat("texld r0, r0, s0", 4)),
             Pixel(Repeat("mov r1, r0", 62) + Repeat("texkill t1", 32)),
         })
        EXPECT_EQ(Report(effect), "") << effect;
}

TEST(ShaderRules, RejectEachKindOfBreach)
{
    // The text is a fragment of the report, where registers are in lower case, so oT0 appears as
    // ot0. The counts go just past a limit: 252 movs make 257 slots, and 21 nrm of 3 slots make 63
    // + 2 = 65. In the loop of texld and add, the depth passes from r1 to r0 and reaches 5 in the
    // fifth round. The last case sets its two shaders in separate passes, so it also covers a
    // shader that is kept from the pass before.
    const std::pair<std::string, const char*> cases[] = {
        {Vertex("add r1, c0, c1"), "line 6: reads more than one c#"},
        {Vertex("mova a0.x, r0\n add r1, c0, c0[a0.x]"), "more than one c#"},
        {Pixel("mad r1, c0.x, c0.y, c0.z"), "a constant more than twice"},
        {Vertex("add r1, v0, v1"), "more than one v#"},
        {Pixel("add r1.xy, t0, t1"), "more than one t#"},
        {Vertex("mov r1.xy, r0\n dp3 r2, r1, r0"), "r1 is read before it is written"},
        {Vertex("mov r1.x, r0\n mov r2.x, r1.y"), "r1 is read before it is written"},
        {Vertex("mov r1.xyz, r0\n nrm r2, r1"), "r1 is read before it is written"},
        {Pixel("mov r1.xy, r0\n texld r2, r1, s1"), "r1 is read before it is written"},
        {Vertex("mov r1, c[a0.x]"), "a0 is read before"},
        {Vertex("mov a0.x, r0"), "a0 is written by mova"},
        {Vertex("mov r12, r0"), "no register r12"},
        {Vertex("mov r1, oT0"), "no register ot0 to read"},
        {Vertex("mov r1, v2"), "v2 is read beyond"},
        {Pixel("mov r1, t0"), "t0 is read beyond"},
        {Pixel("texld r1, t0, s2"), "s2 is read beyond"},
        {Vertex("m4x4 r1, r0, c6"), "c8 is neither a parameter nor defined"},
        {Vertex("def c7, 0, 0, 0, 0"), "c7 is taken"},
        {Vertex("def c9, 0, 0, 0, 0"), "a declaration follows"},
        {Pixel("mov r1.xy, r0.yx"), "no swizzle .yx"},
        {Pixel("mov r1.xyz, r0.rgb"), "no swizzle .xyz"},
        {Vertex("rcp r1, r0"), "rcp needs a replicate"},
        {Pixel("pow r1, r0.x, c0"), "pow needs a replicate"},
        {Pixel("dp2add r1, r0, r0, c0"), "dp2add needs a replicate"},
        {Pixel("", "mul oC0, r0, v0"), "plain mov"},
        {Pixel("", "mov_sat oC0, r0"), "plain mov"},
        {Pixel("", "mov oC0, r0.x"), "plain mov"},
        {Pixel("", "mov oC0.xyz, r0"), "plain mov"},
        {Pixel("", ""), "oC0 is not written"},
        {Pixel("texld r1, t1.wzyx, s0"), "texld takes no swizzle"},
        {Pixel("texld r1, -t1, s0"), "texld takes no swizzle"},
        {Pixel("texld_sat r1, t0, s0"), "_sat is not allowed"},
        {Pixel("texld r1.x, t0, s0"), "whole temporary"},
        {Vertex("mov_sat r1, r0"), "_sat is not allowed"},
        {Pixel("mov r1, r0_abs"), "cannot read the operand"},
        {Pixel("slt r1, r0, c0"), "not available in ps_2_0"},
        {Pixel("nrm r0.xyz, r0"), "destination of nrm"},
        {Vertex("nrm oT0.xyz, r0"), "nrm must write a temporary"},
        {Pixel("pow r0.x, c0.x, r0.y"), "destination of pow"},
        {Pixel("lrp r0, r0.x, v0, c0"), "destination of lrp"},
        {Pixel("lrp r0, c0, v0, r0"), "destination of lrp"},
        {Vertex("crs r0.xyz, v0, r0"), "destination of crs"},
        {Vertex("crs r1, v0, r0"), "cannot write w"},
        {Vertex("sincos r0.xy, r0.x, c4, c5"), "destination of sincos"},
        {Vertex("m4x4 r0, r0, c0"), "destination of m4x4"},
        {Vertex("mov r1, r0\n m3x2 r1.xy, v0, r0"), "a row of the matrix"},
        {Vertex("m3x3 r1, r0, c0"), "wrong write mask"},
        {Vertex("", "m4x3 oPos.xyz, v0, c0"), "oPos is not fully written"},
        {Vertex(Repeat("mov r1, r0", 252)), "too many arithmetic slots: 257"},
        {Pixel(Repeat("nrm r1, r0", 21)), "too many arithmetic slots: 65"},
        {Pixel(Repeat("texkill t1", 33)), "too many texture slots: 33"},
        {Pixel(Repeat("texld r1, r0, s0\n add r0, r1, c0", 5)), "dependent reads"},
        {"technique T { pass { PixelShader = asm { ps_3_0\n }; } }", "'ps_3_0' is not allowed"},
        {"technique T { pass { PixelShader = compile ps_2_0 Main(); } }", "expected 'asm'"},
        {"technique T { pass { VertexShader = asm { vs_1_1\n dcl_position v0\n mov oPos, v0\n mov oT0.x, v0 "
         "}; }"
         "pass { PixelShader = asm { ps_2_0\n dcl t0\n mov oC0, t0 }; } }",
         "does not write all that is read of t0"},
    };
    // Looks for the fragment anywhere, since one mistake can cause several breaches: m4x4 with c6
    // reports c9 as well as c8.
    for (const auto& [effect, breach] : cases)
        EXPECT_TRUE(ContainsText(Report(effect), breach)) << breach << " is not in:\n" << Report(effect);
}

} // namespace
