// The managers as a screensaver runs them: reading from the program's own pack.
#include "content/bake/kit/mesh_builder.h"
#include "content/bake/kit/mesh_files.h"
#include "engine/formats/rar_writer.h"
#include "engine/mesh/anim_graph.h"
#include "engine/mesh/anim_manager.h"
#include "engine/mesh/mesh_manager.h"
#include "engine/render/texture_manager.h"
#include "engine/system/media_pack.h"
#include "tests/support/near.h"
#include "tests/support/windows/device_test.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>

namespace {

/// Overwrites the program's pack resource.
void FillPack(std::initializer_list<std::pair<const char*, ByteView>> members)
{
    TRarWriter writer;
    for (const auto& [name, contents] : members)
        ASSERT_TRUE(writer.Add(name, contents));
    const TMemoryFile pack = LoadMediaResource();
    // The archive is written over the resource in place, so it cannot be larger.
    ASSERT_GE(pack.size(), writer.Data().size());

    auto* bytes = const_cast<uint8_t*>(pack.data());
    DWORD protection = 0;
    // Resource memory is mapped read-only, and writing to it without this would fault.
    ASSERT_TRUE(VirtualProtect(bytes, pack.size(), PAGE_READWRITE, &protection));
    // Clears what an earlier, longer archive may have left behind the new one.
    std::fill_n(bytes, pack.size(), 0);
    std::ranges::copy(writer.Data(), bytes);
}

Bytes Cube(const char* texture)
{
    TMeshBuilder builder;
    builder.Add(Box({1, 1, 1}), builder.AddMaterial(texture));
    return builder.Encode();
}

/// Closes this thread's message boxes, keeping "caption: text" of each.
class TBoxCatcher {
public:
    // A timer without a window is served by whichever message loop the thread runs, and a message
    // box runs one of its own. So OnTimer gets called, and closes the box, while the code that
    // opened it is still waiting.
    TBoxCatcher() : timer_(SetTimer(nullptr, 0, 20, OnTimer)) { Caught.clear(); }
    TBoxCatcher(const TBoxCatcher&) = delete;
    ~TBoxCatcher() { KillTimer(nullptr, timer_); }

    // Static because the timer's callback is given no pointer to the object. Each new catcher
    // empties it, so there should be one at a time.
    static inline std::vector<std::string> Caught;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        // "#32770" is the window class of dialogs, message boxes included. With none open the
        // handle is null, which does not count as visible, and the tick does nothing.
        const HWND box = FindWindowA("#32770", nullptr);
        if (!IsWindowVisible(box))
            return;
        constexpr int kTextControl = 0xFFFF;
        char caption[64] = "", text[256] = "";
        GetWindowTextA(box, caption, sizeof caption);
        GetDlgItemTextA(box, kTextControl, text, sizeof text);
        Caught.push_back(std::string(caption) + ": " + text);
        // Makes the waiting call return IDOK, so that the test goes on.
        EndDialog(box, IDOK);
    }

    UINT_PTR timer_;
};

// Before there is a device, which would be lost to the box.
TEST(MeshWarning, ComesAtEachAttemptUnlessThePackMerelyLacksTheMesh)
{
    FillPack({{"Data\\Meshes\\torn.emd", AsBytes("emd")}});
    const TBoxCatcher boxes;
    TMeshManager manager;
    manager.UsePack = true;
    // A mesh that the pack lacks still gets an entry, though with no mesh behind it and no
    // warning.
    const TResourceRef absent = manager.Load("absent.emd", "Data/Meshes/");
    EXPECT_GE(absent.index, 0);
    EXPECT_EQ(manager.GetMesh(absent), nullptr);
    manager.Load("torn.emd", "Data/Meshes/");
    manager.Load("torn.emd", "Data/Meshes/");
    // Now the same name is sought on disk, where a missing file does earn a warning.
    manager.UsePack = false;
    manager.Load("absent.emd", "Data/Meshes/");

    const auto warning = [](const std::string& name) {
        return "Warning!: EMD file " + name + " not loaded. There why some objects will be missed.";
    };
    EXPECT_EQ(boxes.Caught, (std::vector{warning("torn.emd"), warning("torn.emd"), warning("absent.emd")}));
}

class Pack : public TDeviceTest {
protected:
    void SetUp() override
    {
        TDeviceTest::SetUp();
        g_TextureManager.UsePack = g_MeshManager.UsePack = g_AnimManager.UsePack = true;
    }
};

TEST_F(Pack, AMeshFindsItsFrameListInTheCommonFolder)
{
    // Case and separators differ from the path asked for below, and the member must be found all
    // the same. FillPack takes views, which is enough because the temporary buffers live until the
    // call returns.
    FillPack({{"Data\\Meshes\\CUBE.EMD", Cube("blink.ifl")},
              {"Data\\Textures\\blink.ifl", AsBytes("red.tga 0.5\r\ngreen.png 0.5\r\n")},
              {"Data\\Textures\\red.tga", EncodeTga(TImage(4, 4, {1, 0, 0, 1}))},
              {"Data\\Textures\\green.png", EncodePng(TImage(4, 4, {0, 1, 0, 1}))}});
    TEMDMesh* mesh = g_MeshManager.GetMesh(g_MeshManager.Load("cube.emd", "Data/Meshes/"));
    ASSERT_NE(mesh, nullptr);
    // At time 0 the list shows red. Another 0.6 seconds takes it past red's 0.5 and into green.
    for (const uint32_t color : {0xFF0000u, 0x00FF00u}) {
        const TImage frame = DrawFrame([&] { mesh->Render(TranslationMatrix({0, 0, 5}), 0); });
        EXPECT_TRUE(PixelIs(frame, 400, 300, color));
        g_TextureManager.Animate(0.6f);
    }

    // Each frame has the format of its own name, not that of the list.
    const TResourceRef red = g_TextureManager.Load("red.tga", "Data\\Textures\\", /*share=*/false);
    D3DSURFACE_DESC description{};
    ASSERT_TRUE(g_TextureManager.IsLoaded(red));
    g_TextureManager.GetSurface(red)->GetDesc(&description);
    EXPECT_NE(description.Format, D3DFMT_DXT4);
}

TEST_F(Pack, AGraphFindsItsClipDespiteTheLeadingSeparator)
{
    // Goes through the disk to get the encoded bytes, which are then packed as slide.eap. The name
    // loose.eap stays out of the pack, for the check below.
    ASSERT_TRUE(WriteAnimGraph("loose.eap", {.nodes = {{"slide", 0, false}}, .sequences = {{"slide.esa"}}}));
    const Bytes clip = EncodeESA({1000, 1000, {{"bone", -1, {{0, {}}, {1000, {8, 0, 0}}}, {{0}, {1000}}}}});
    FillPack(
        {{"Data\\Meshes\\slide.eap", ReadFileBytes("loose.eap").value()}, {"Data\\Meshes\\slide.esa", clip}});

    TAnimGraph graph;
    g_AnimManager.LoadGraph("loose.eap", "", graph);
    EXPECT_EQ(graph.CurrentNode(), nullptr) << "the disk is not looked at";

    g_AnimManager.LoadGraph("slide.eap", "Data/Meshes/", graph);
    graph.Update(0.25f);
    graph.EvaluateBones();
    ASSERT_EQ(graph.Bones().size(), 1u);
    // 0.25 seconds is 250 of the clip's 1000, a quarter of the way to x = 8.
    EXPECT_TRUE(Near(graph.Bones()[0].skinning.Translation(), {2, 0, 0}));
}

} // namespace
