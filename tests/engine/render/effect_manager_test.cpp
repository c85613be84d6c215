/*
 * Runs small effect sources through the effect manager on a real Direct3D 9 device and checks
 * pixels, shader constants and device states. The fixture adds one probe effect and uploads one
 * square. The tests then set parameters by name, walk a technique with TEffectPasses and draw
 * inside the loop. Parameters set before a pass reach the device with Next(); those set while a
 * pass is open need CommitChanges(). The end of the TEffectPasses object's scope closes the
 * technique and puts its states back. Further tests cover lookup, loading from folders and packs,
 * error messages with line numbers, and precompiled effects.
 */
#include "engine/render/effect_manager.h"

#include "engine/base/text.h"
#include "engine/formats/byte_writer.h"
#include "engine/formats/rar_writer.h"
#include "engine/render/vertex_pool.h"
#include "tests/support/windows/device_test.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>

namespace {

// Paint uses shaders and Fixed uses none, so both ways of drawing are covered. The registers are
// written out because the tests read them back from the device: Move takes c0 to c3, Points c4 and
// c5, and Bones 55 * 3 = 165 registers from c32 to c196. Changing one here means changing the
// expected indices below.
constexpr std::string_view kProbe = R"(
float4x4 Move : register(vs, c0);
float4x3 Bones[55] : register(vs, c32);
float3 Points[2] : register(vs, c4);
float4 Color : register(ps, c1) = {0, 1, 0, 1};

technique Paint {
    pass {
        CullMode = None;
        VertexShader = asm {
            vs_2_0
            dcl_position v0
            m4x4 oPos, v0, c0
        };
        PixelShader = asm {
            ps_2_0
            mov oC0, c1
        };
    }
}

technique Fixed {
    pass {
        TextureFactor = (Color);
        ColorOp[0] = SelectArg1;
        ColorArg1[0] = TFactor;
        AddressV[2] = Mirror;
    }
    pass {
        TextureFactor = 0xFF000080;
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
    }
})";

// A technique without passes still makes a valid effect, so this is enough where only the entry
// matters.
constexpr std::string_view kNoPasses = "technique T {}";

// The vertices carry positions only, because the probe takes its colours from the parameter Color
// or from TextureFactor.
class EffectManager : public TDeviceTest {
protected:
    // The base class goes first, since adding the effect and uploading the vertices both need its
    // device. A failed ASSERT here skips the test body.
    void SetUp() override
    {
        TDeviceTest::SetUp();
        probe_ = g_EffectManager.Add({"Probe.fx", "Test\\"}, AsBytes(kProbe));
        ASSERT_TRUE(probe_);
        // The middle quarter of the screen, in clip space.
        const TLitVertex square[] = {
            {{-0.5f, -0.5f, 0.5f}}, {{-0.5f, 0.5f, 0.5f}}, {{0.5f, -0.5f, 0.5f}}, {{0.5f, 0.5f, 0.5f}}};
        g_VertexPool.UploadVertices(slot_, g_LayoutLit, square);
    }

    // The pool is global and outlives the fixture, so the slot has to be given back. GoogleTest
    // also calls this after a failed SetUp, when slot_ may still be -1.
    void TearDown() override { g_VertexPool.ReleaseVertexBuffer(slot_); }

    void DrawSquare() const
    {
        g_VertexPool.SetStreamSource(0, slot_);
        g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    }

    // Walks the technique without drawing. Next() still applies each pass, which the culling test
    // relies on, and the technique has ended by the time the count is returned.
    static int CountPasses(TEffectRef effect, const char* technique)
    {
        int count = 0;
        for (TEffectPasses passes(effect, technique); passes.Next();)
            ++count;
        return count;
    }

    // Reads one register of four floats from the device itself, so it shows what a pass or
    // CommitChanges() really sent.
    static Vec4 VertexConstant(int index)
    {
        Vec4 value;
        g_RenderDevice.Device()->GetVertexShaderConstantF(UINT(index), &value.x, 1);
        return value;
    }

    TEffectRef probe_;
    int slot_ = -1;
};

TEST_F(EffectManager, APassDrawsWithItsParametersAlsoAfterADeviceLoss)
{
    // The square spans -0.5 to 0.5 in clip space. Moved by (-0.5, 0.5) it fills the upper left
    // quarter of the screen, moved by (0.5, -0.5) the lower right one. The upper right quarter
    // keeps the background.
    const auto expectTwoSquares = [&](const char* picture) {
        const TImage frame = DrawFrame([&] {
            g_EffectManager.SetMatrix(probe_, "Move", TranslationMatrix({-0.5f, 0.5f, 0}));
            g_EffectManager.SetVector(probe_, "Color", Vec4{1, 0.5f, 0, 1});
            for (TEffectPasses passes(probe_, "Paint"); passes.Next();) {
                DrawSquare();
                g_EffectManager.SetMatrix(probe_, "Move", TranslationMatrix({0.5f, -0.5f, 0}));
                // A single float replaces just the first component: {1, 0.5, 0, 1} becomes {0,
                // 0.5, 0, 1}, hence 0x008000 for the second square.
                g_EffectManager.SetFloat(probe_, "Color", 0);
                // The pass is already open, so without this call the second square would be drawn
                // with the first one's matrix and colour.
                g_EffectManager.CommitChanges(probe_);
                DrawSquare();
            }
        });
        SaveScreenshot(frame, picture);
        EXPECT_TRUE(PixelIs(frame, 20, 20, 0xFF8000));
        EXPECT_TRUE(PixelIs(frame, 780, 580, 0x008000));
        EXPECT_TRUE(PixelIs(frame, 780, 20, 0x0000FF));
    };
    expectTwoSquares("effect_before_loss");
    LoseAndResetDevice();
    // The same effect reference is used after the loss, so shaders and parameters have to work
    // again without a new Add().
    expectTwoSquares("effect_after_loss");
}

TEST_F(EffectManager, FixedFunctionPassesInheritFromEachOther)
{
    // Fixed has no vertex shader, so the fixed-function matrices apply; with this projection the
    // square's coordinates are meant to pass through as clip space.
    g_RenderDevice.SetProjectionMatrix({});
    g_EffectManager.SetVector(probe_, "Color", Vec4{1, 0, 0, 1});
    const TImage frame = DrawFrame([&] {
        for (TEffectPasses passes(probe_, "Fixed"); passes.Next();)
            DrawSquare();
    });
    // The first pass paints red, 0xFF0000. The second adds 0x000080 through One and One blending,
    // which gives 0xFF0080. It sets no ColorOp or ColorArg1 itself, so this works only if those of
    // the first pass are still in force.
    EXPECT_TRUE(PixelIs(frame, 400, 300, 0xFF0080));
}

TEST_F(EffectManager, ParametersLandInTheirRegisters)
{
    // Five matrices more than Bones declares. Index 54 is the last that fits, so it shows that the
    // array is filled to its end.
    std::vector<Mat4> palette(60);
    palette[54] = ScalingMatrix({2, 3, 4}) * TranslationMatrix({5, 6, 7});
    g_EffectManager.SetMatrixArray(probe_, "Bones", palette);
    // Two float3 elements use six values, and the seventh is surplus. The second element, 4, 5, 6,
    // lands in c5 with 0 in the unused fourth component.
    g_EffectManager.SetFloatArray(probe_, "Points", std::array{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f});
    // The effect has no such parameter; setting it must not disturb the others.
    g_EffectManager.SetFloat(probe_, "Missing", 1);

    TEffectPasses passes(probe_, "Paint");
    ASSERT_TRUE(passes.Next());
    // Bone 54 starts at c32 + 3 * 54 = c194. Each register holds a column of the matrix, with the
    // translation in the fourth component: {2, 0, 0, 5} for x and, two registers on, {0, 0, 4, 7}
    // for z.
    EXPECT_EQ(VertexConstant(32 + 3 * 54), (Vec4{2, 0, 0, 5}));
    EXPECT_EQ(VertexConstant(32 + 3 * 54 + 2), (Vec4{0, 0, 4, 7}));
    EXPECT_EQ(VertexConstant(5), (Vec4{4, 5, 6, 0}));

    g_EffectManager.SetVectorArray(probe_, "Points", std::array{Vec4{}, Vec4{7, 8, 9, 10}});
    g_EffectManager.CommitChanges(probe_);
    // The fourth component, 10, is dropped because the parameter is a float3.
    EXPECT_EQ(VertexConstant(5), (Vec4{7, 8, 9, 0}));
}

TEST_F(EffectManager, EndRestoresWhatTheTechniqueChangedAndNothingElse)
{
    IDirect3DDevice9* device = g_RenderDevice.Device();
    // Collects one value of each kind that the techniques change: sampler state, texture stage
    // state, render state and both shaders. The shaders are compared only as bound or not bound.
    const auto snapshot = [&] {
        DWORD address = 0, operation = 0;
        device->GetSamplerState(2, D3DSAMP_ADDRESSV, &address);
        device->GetTextureStageState(0, D3DTSS_COLOROP, &operation);
        ComPtr<IDirect3DVertexShader9> vertex;
        ComPtr<IDirect3DPixelShader9> pixel;
        device->GetVertexShader(vertex.Put());
        device->GetPixelShader(pixel.Put());
        return std::tuple(address, operation, g_RenderDevice.GetRenderState(D3DRS_SRCBLEND), bool(vertex),
                          bool(pixel));
    };
    // A blend factor that Fixed does not use, so that restoring it can be told from leaving the
    // technique's own value behind.
    g_RenderDevice.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR);
    const auto before = snapshot();

    for (TEffectPasses passes(probe_, "Paint"); passes.Next();) {
        EXPECT_NE(snapshot(), before);
        // Leaving the loop early skips the last Next(), so the restoring has to come from the
        // destructor of passes.
        break;
    }
    {
        TEffectPasses passes(probe_, "Fixed");
        ASSERT_TRUE(passes.Next() && passes.Next());
        // The address mode and colour operation come from the first pass and the blend factor from
        // the second, which shows that states pile up until the technique ends.
        EXPECT_EQ(snapshot(), std::tuple(D3DTADDRESS_MIRROR, D3DTOP_SELECTARG1, D3DBLEND_ONE, false, false));
        // The technique does not touch this state, so a change made while it runs has to outlive
        // it. Restoring a full snapshot of the device would lose the 77.
        g_RenderDevice.SetRenderState(D3DRS_ALPHAREF, 77);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_ALPHAREF), 77u);
}

TEST_F(EffectManager, OnlyAVertexShaderPutsStageOneOnItsOwnCoordinates)
{
    const auto coordinateSet = [] {
        // No expected value is 99, so a failed query cannot pass for a right answer.
        DWORD index = 99;
        g_RenderDevice.Device()->GetTextureStageState(1, D3DTSS_TEXCOORDINDEX, &index);
        return index;
    };
    for (const auto& [technique, expected] : {std::pair("Paint", 1u), {"Fixed", 0u}}) {
        TEffectPasses passes(probe_, technique);
        ASSERT_TRUE(passes.Next());
        EXPECT_EQ(coordinateSet(), expected) << technique;
    }
}

TEST_F(EffectManager, OnlyTheNoCullFlagOneSwitchesCullingOff)
{
    // The value 2 shows that the flag is compared with 1 and not just tested for being nonzero.
    // The closing 0 leaves the global manager with the switch off.
    for (const int flag : {1, 2, 0}) {
        g_RenderDevice.SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        g_EffectManager.SetNoCullInPasses(flag);
        CountPasses(probe_, "Fixed");
        // Read after the technique has ended: the culling set by the flag stays, unlike the states
        // listed in a technique.
        EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_CULLMODE),
                  DWORD(flag == 1 ? D3DCULL_NONE : D3DCULL_CCW));
    }
}

TEST_F(EffectManager, WhatIsMissingHasNoPasses)
{
    // Effects are found by the file name without its extension and in any letter case, but only by
    // the whole name. Technique names are case-sensitive.
    EXPECT_EQ(g_EffectManager.Find("pRoBe"), probe_);
    EXPECT_FALSE(g_EffectManager.Find("Probe.fx"));
    EXPECT_EQ(CountPasses(probe_, "Fixed"), 2);
    EXPECT_EQ(CountPasses(probe_, "fixed"), 0);
    EXPECT_EQ(CountPasses(g_EffectManager.Find("Prob"), "Fixed"), 0);
    // Ending an empty reference reports a failure code instead of crashing.
    EXPECT_LT(g_EffectManager.End({}), 0);
}

TEST_F(EffectManager, EveryShippedFileCompilesOnce)
{
    // Starts watching before Release(), so that messages from both Init() calls count.
    TLogWatch log;
    g_EffectManager.Release();
    g_EffectManager.Init(Window());
    const size_t count = g_EffectManager.Entries().size();
    const TEffectRef glow = g_EffectManager.Find("glow");
    ASSERT_TRUE(glow);

    // A second Init() must neither add entries nor renumber them, since references taken earlier
    // are still in use.
    g_EffectManager.Init(Window());
    EXPECT_EQ(g_EffectManager.Entries().size(), count);
    EXPECT_EQ(g_EffectManager.Find("glow"), glow);
    EXPECT_EQ(log.Text(), "");
    for (const TEffectEntry& entry : g_EffectManager.Entries())
        EXPECT_TRUE(ReadFileBytes((entry.emd ? "Data/Shaders/EMD/" : "Data/Shaders/") + entry.fileName));
}

TEST_F(EffectManager, ThePackGivesItsShaderFolders)
{
    TRarWriter pack;
    // The names probe the folder filter. ShadersOld.fx gets in because the path only has to begin
    // with Data\Shaders, with no backslash after it. Notes.txt fails on its extension and Lower.fx
    // on the letter case of its folder.
    for (const char* name : {"Data\\Shaders\\EMD\\Phong.fx", "Data\\Shaders\\Phong.fx", "Data\\ShadersOld.fx",
                             "Data\\Shaders\\Notes.txt", "data\\shaders\\Lower.fx"})
        ASSERT_TRUE(pack.Add(name, AsBytes(kNoPasses)));
    const size_t before = g_EffectManager.Entries().size();
    g_EffectManager.LoadFromPack(pack.Data());

    std::string added;
    // New entries are appended, so everything from the old count onward came from the pack, in the
    // pack's order.
    for (const TEffectEntry& entry : g_EffectManager.Entries().subspan(before))
        added += Format("%s|%s|%d ", entry.folder.c_str(), entry.fileName.c_str(), entry.emd);
    EXPECT_EQ(added, "Data\\Shaders\\EMD\\|Phong.fx|1 Data\\Shaders\\|Phong.fx|0 Data\\|ShadersOld.fx|0 ");
    // Two entries are now called Phong, and the lookup gives the earlier one, from the EMD folder.
    EXPECT_EQ(g_EffectManager.Find("Phong").index, int(before));
}

TEST_F(EffectManager, ABrokenFileIsLoggedWithItsLineAndGetsNoEntry)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Test\\Bad.fx(1): the file has no technique"},
        {"technique T {\n pass {\n Glitter = 1; } }", "Test\\Bad.fx(3): expected a state"},
        {"\nPixelShader P = asm {\n ps_2_0\n mov oC0, c0,, \n}; technique T {}",
         "Bad.fx(2): the shader does not"},
        {"VertexShader V = asm { ps_2_0\n mov oC0, c0 }; technique T {}",
         "Bad.fx(1): the shader is for the other"},
    };
    for (const auto& [source, expected] : cases) {
        TLogWatch log;
        EXPECT_FALSE(g_EffectManager.Add({"Bad.fx", "Test\\"}, AsBytes(source)));
        EXPECT_TRUE(ContainsText(log.Text(), expected)) << log.Text();
    }
    EXPECT_FALSE(g_EffectManager.Find("Bad"));
}

/// The compiled form of: technique T { pass { FillMode = Wireframe; } }
Bytes PrecompiledEffect()
{
    // clang-format off
    const uint32_t words[] = {
        0xFEFF0901, 44,         // fx_2_0, and the size of the data that the offsets below point into
        0,                      //  0: an empty name
        2, 'T',                 //  4: "T"
        D3DFILL_WIREFRAME,      // 12
        2, 2, 0, 0, 0, 1, 1,    // 16: the type of a 1 x 1 integer
        0, 1, 0, 1,             // no parameter and one technique
        4, 0, 1,                // "T" has one pass
        0, 0, 1,                // which has one state:
        1, 0, 16, 12,           // the fill mode
        0, 0};                  // no strings and no resources
    // clang-format on
    TByteWriter writer;
    // The eleven words after the size make 44 bytes: one for the empty name, two for "T", one for
    // the value and seven for the type. Adding or removing a word there changes the size and the
    // offsets behind it.
    writer.Write(words);
    return writer.Data();
}

TEST_F(EffectManager, AFileOutsideTheSubsetRunsThroughD3DX)
{
    const TEffectRef effect = g_EffectManager.Add({"Compiled.fx", "Test\\"}, PrecompiledEffect());
    ASSERT_TRUE(effect);
    EXPECT_EQ(CountPasses(effect, "Missing"), 0);
    // The second round repeats the check after a device loss, with the same reference.
    for (int round = 0; round < 2; ++round) {
        {
            TEffectPasses passes(effect, "T");
            ASSERT_TRUE(passes.Next());
            EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_FILLMODE), DWORD(D3DFILL_WIREFRAME));
        }
        // The inner block has closed passes, so the fill mode must be back at its value from
        // before the technique.
        EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_FILLMODE), DWORD(D3DFILL_SOLID));
        if (round == 0)
            LoseAndResetDevice();
    }
}

} // namespace
