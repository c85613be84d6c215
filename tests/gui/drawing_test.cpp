/*
 * Checks what the GUI puts on the screen by reading the pixels back. The Drawing tests reach the
 * showcase's widgets by name, drive them with a simulated pointer, and judge the result by the
 * colour at a point, a count of pixels or a comparison of whole frames. The skin and clipping
 * tests only check arithmetic and draw nothing. The Font tests draw with a font of solid blocks,
 * so that a text's width can be read as a number of white pixels in one row.
 */
#include "engine/base/text.h"
#include "engine/render/font.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "gui/skin.h"
#include "tests/gui/showcase.h"
#include "tests/support/windows/pixels.h"

namespace {

class Drawing : public TShowcaseTest {
protected:
    // Takes a new screenshot at each call, so it sees what has changed since the last one. The
    // point is in fractions of the screen, and the conversion holds only while the screen is
    // kWidth by kHeight.
    static uint32_t ColorAt(Vec2 point)
    {
        return PixelAt(TGuiDriver::Screenshot(), int(point.x * kWidth), int(point.y * kHeight));
    }

    static void SetMode(int width, int height)
    {
        g_RenderDevice.SetDisplayMode(width, height, 32, 0);
        ResetDevice();
    }

    // Fills the showcase's empty widgets. The order counts: the sheet Geometry must exist before
    // its button is added, and the clicks on rows and items come last, when there is something to
    // hit.
    void Furnish()
    {
        for (const char* label : {"Geometry", "Screen Saver", "Lighting", "Enviroment", "Particals"}) {
            g_GUIManager.AddTabSheet("Tabs", label);
            g_GUIManager.SetTextByName(label, label);
        }
        g_GUIManager.AddButton("Geometry", "Model", GuiPixels(10, 4, 75, 26));
        g_GUIManager.SetTextByName("Model", "BillBoard");
        for (const char* leaf :
             {"Harbour/Boats/Sloop", "Harbour/Lighthouse", "Sky/Sun", "/Ocean", "/Terrain_1"})
            g_GUIManager.AddTreeLeafByName("Tree", FolderOf(leaf), FileNameOf(leaf), 0);
        g_GUIManager.SetTreeItemExpandedByName("Tree", "Harbour", true);
        for (const char* list : {"List", "Combo"})
            AddItems(list, 9);
        g_GUIManager.AddItemByName("Stack", "Reflection");
        g_GUIManager.AddItemByName("Stack", "Model");
        g_GUIManager.AddItemByName("Add", "Modificators");
        g_GUIManager.SetSelectedByName("Add", 0);
        g_GUIManager.SetColorByName("Swatch", 0xFFE8964A);
        g_GUIManager.SetScrollPosByName("Slider", 60);
        for (const char* name : {"Toggle", "Check", "Active", "Middle"})
            gui.Click(name);
        gui.Click(gui.PointOfRow("Tree", 2));
        gui.Choose("List", 0);
    }
};

TEST_F(Drawing, ShowcaseIsTidyAndSharpAtBothScreenSizes)
{
    Furnish();
    for (const char* window : {"IDD_Tools", "IDD_Lists", "First", "Last"})
        EXPECT_EQ(UntidyWidgets(window), std::vector<std::string>()) << window;

    // The usual size comes last, so that the device is left in it. The least number of text pixels
    // grows with the screen's area: at 1024 by 768 it is 786432 / 600, or 1310.
    for (const auto& [width, height] : {std::pair(1024, 768), std::pair(kWidth, kHeight)}) {
        SetMode(width, height);
        gui.Click("Combo");
        gui.MoveTo(gui.PointOfRow("Combo", 1));
        const TImage frame = gui.Screenshot();
        SaveScreenshot(frame, Format("showcase_%i", width));
        // Blurred or half-covered glyphs would never reach the full text colour.
        EXPECT_GT(CountPixels(frame, kTextColor, 24), width * height / 600) << width;
        // Closes the list again, so that it does not lie among the dialogs or turn the next
        // round's click into a closing one.
        gui.Click("Combo");

        Vec3 color = {0.9f, 0.55f, 0.25f};
        g_GUIManager.OpenColorPicker(&color.x, &color.y, &color.z);
        SaveScreenshot(gui.Screenshot(), Format("color_picker_%i", width));
        std::string text = "Harbour";
        g_GUIManager.OpenTextBox("Rename Folder", &text, 20);
        SaveScreenshot(gui.Screenshot(), Format("text_box_%i", width));
        // Both dialogs were given addresses of variables of this round, so they have to close
        // before those go out of scope.
        g_GUIManager.CloseDialogs();
    }
}

TEST_F(Drawing, OpenComboCoversTheWidgetsDrawnAfterIt)
{
    // One point is read twice: first it shows the button, then the open list over it. A list
    // painted in its combo's own turn would be overdrawn by the button.
    const Vec2 overButton = gui.PointOf("Under", 0.1f, 0.5f);
    EXPECT_NE(ColorAt(overButton), 0xFFFFFFu);
    gui.Click("Combo");
    EXPECT_EQ(ColorAt(overButton), 0xFFFFFFu);
}

TEST_F(Drawing, ImageButtonShowsTheFrameOfItsState)
{
    const Vec2 middle = gui.PointOf("Picture");
    EXPECT_EQ(ColorAt(middle), 0xFF0000u);
    gui.Click("Picture");
    EXPECT_EQ(ColorAt(middle), 0x0000FFu) << "down, under the pointer";
    // The click left the pointer on the button, so the check before could not tell down from
    // hovered. With the pointer away, blue can only mean down.
    gui.MoveTo(gui.PointOf("Push"));
    EXPECT_EQ(ColorAt(middle), 0x0000FFu);
    // Disabling must show even on a button that was left down.
    Widget("Picture").SetEnabled(false);
    EXPECT_EQ(ColorAt(middle), 0x808080u);
}

TEST_F(Drawing, CollapsedRolloutHidesItsChildren)
{
    // Widget colours carry alpha in the top byte, pixels are compared without it: 0xFFFF00FF is
    // opaque 0xFF00FF.
    g_GUIManager.SetColorByName("Swatch", 0xFFFF00FF);
    EXPECT_GT(CountPixels(gui.Screenshot(), 0xFF00FF), 1500);
    gui.Click("First");
    EXPECT_EQ(CountPixels(gui.Screenshot(), 0xFF00FF), 0);
}

TEST_F(Drawing, StatesLeftByTheSceneChangeNothing)
{
    const TImage plain = gui.Screenshot();
    // Each of these would spoil the GUI if it drew without setting its own: culling, a reversed
    // depth test, and a second texture stage multiplied in. The frame must match the plain one
    // exactly. Afterwards the scene's culling must be back, and blending off again.
    TStateScope states({{D3DRS_CULLMODE, D3DCULL_CW}, {D3DRS_ZFUNC, D3DCMP_GREATER}});
    g_RenderDevice.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    g_TextureManager.SetTexture(1, Widget("Picture").GetImage());
    EXPECT_EQ(CountDifferentPixels(gui.Screenshot(), plain, 0), 0);
    EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_CULLMODE), DWORD(D3DCULL_CW));
    EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_ALPHABLENDENABLE), DWORD(FALSE));
}

TEST_F(Drawing, MissingOrShortSkinAndEmptyRangesAreHarmless)
{
    // Kept in memory, since the loop overwrites the file that is read here, and the last line puts
    // it back.
    const Bytes skin = ReadFileBytes("Data/GUI/Skin.txt").value();
    for (const size_t length : {size_t(0), skin.size() / 3}) {
        ASSERT_TRUE(WriteFileBytes("Data/GUI/Skin.txt", ByteView(skin).first(length)));
        // Runs the fixture's set-up once more, so that the GUI is built from the file just cut.
        SetUp();
        Furnish();
        for (const char* name : {"Slider", "Across"}) {
            // With a range of 0 there is nothing to divide the dragged distance by. The drag ends
            // well outside the widget, and the position must still be 0.
            g_GUIManager.SetScrollRangeByName(name, 0);
            gui.Drag(gui.PointOf(name), gui.PointOf(name, 2, 0));
            EXPECT_EQ(g_GUIManager.GetScrollPosByName(name), 0);
        }
        EXPECT_GT(CountPixels(gui.Screenshot(), kTextColor, 24), 300) << "the text is still there";
    }
    ASSERT_TRUE(WriteFileBytes("Data/GUI/Skin.txt", skin));
}

TEST(SkinFile, GivesWholeElementsAndLaysOutTheirParts)
{
    // The text promises four elements, but three follow, and the last breaks off after its first
    // part. Only the two whole ones are returned.
    const auto elements = ParseSkin("4\n"
                                    "9 0 0 0 0  0 0 1 1\n"
                                    "1 10 0 -10 0  0 0 8 6  8 0 12 6  12 0 28 6\n"
                                    "3 0 0 0 0  0 0 4 4");
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(LayOutParts(elements[0], {0, 0, 1, 1})[0], TGuiRect()) << "an unknown kind";
    EXPECT_EQ(elements[1].parts[2].uvMax, (Vec2{28 / 512.0f, 6 / 512.0f}));
    // The end parts keep their widths of 8 and 16 texels and the middle one takes the rest: 200 -
    // 8 - 16 = 176. The row runs from 110 to 310.
    const auto parts = LayOutParts(elements[1], GuiPixels(100, 0, 200, 50));
    EXPECT_EQ(parts[0], GuiPixels(110, 0, 8, 6));
    EXPECT_EQ(parts[1], GuiPixels(118, 0, 176, 6));
    EXPECT_EQ(parts[2], GuiPixels(294, 0, 16, 6));
}

TEST(Clipping, CutsTheTextureInProportion)
{
    // Here x from 0 to 1 maps to u from 0.5 to 1. Cutting x to 0.25 to 0.5 gives u from 0.5 + 0.25
    // * 0.5 = 0.625 to 0.75. Half the height is cut off, and with it half of v.
    const TScreenQuad quad = {.position = {0, 0}, .size = {1, 0.5f}, .uvMin = {0.5f, 0}, .uvMax = {1, 1}};
    const TScreenQuad cut = ClipQuad(quad, {{0.25f, 0}, {0.5f, 0.25f}}).value();
    EXPECT_EQ(cut.position, (Vec2{0.25f, 0}));
    EXPECT_EQ(cut.size, (Vec2{0.25f, 0.25f}));
    EXPECT_EQ(cut.uvMin, (Vec2{0.625f, 0}));
    EXPECT_EQ(cut.uvMax, (Vec2{0.75f, 0.5f}));
    // The clip begins at y 0.75, below the quad's lower edge at 0.5, so nothing is left.
    EXPECT_FALSE(ClipQuad(quad, {{0, 0.75f}, {1, 1}}));
    EXPECT_FALSE(ClipQuad(quad, {{0.5f, 0}, {0.25f, 1}})) << "a clip turned inside out";
}

/// Every glyph is a white block.
class Font : public TDeviceTest {
protected:
    void SetUp() override
    {
        TDeviceTest::SetUp();
        WriteSolidTga("Data/GUI/blocks.tga", 0xFFFFFFFF);
        // The key repeats, so only the order of the lines tells the characters apart: the space,
        // then ! and the double quote. With the 2 texels of padding the space comes to 0, so words
        // stand edge to edge unless they are justified.
        ASSERT_TRUE(WriteFileBytes("widths.ini", AsBytes("7=-2\r\n7=14\r\n7=40\r\n")));
        font.Init(
            {.advanceFactor = 1, .textureName = "blocks.tga", .sizeFactor = 1, .widthFile = "widths.ini"});
        font.CreateBuffers();
    }

    /// How many pixels of the top row `draw` paints white, and the last of them.
    static std::pair<int, int> Ink(const std::function<void()>& draw)
    {
        const TImage frame = DrawFrame(draw);
        // Stays {0, 0} if nothing is white.
        std::pair<int, int> ink;
        for (int x = 0; x < kWidth; ++x)
            if (PixelAt(frame, x, 1) == 0xFFFFFF)
                ink = {ink.first + 1, x};
        return ink;
    }

    TFont font;
};

TEST_F(Font, WidthsComeFromTheFileInOrder)
{
    // 14 + 2 = 16 texels are half a cell of 32, so each ! takes 0.05 at size 0.1.
    EXPECT_FLOAT_EQ(font.TextWidth("!!", 0.1f), 0.1f) << "14 texels and 2 of padding";
    EXPECT_FLOAT_EQ(font.TextWidth("\"A", 0.1f), 0.2f) << "held to the cell; beyond the file";
    EXPECT_FLOAT_EQ(font.TextWidth(" \t\xE9", 0.1f), 0) << "all count as blanks";
}

TEST_F(Font, DrawsLongClippedAndJustifiedTexts)
{
    const float pixel = 1.0f / kWidth;
    // Pixel centres lie at whole coordinates in this Direct3D. Half a pixel to the left puts the
    // glyphs' edges between them, which makes the counts below exact.
    const Vec2 start = {-pixel / 2, 0};
    EXPECT_EQ(Ink([&] { font.DrawText(std::string(300, 'A'), start, 2 * pixel, kOpaqueWhite); }),
              std::pair(600, 599));

    const auto inRect = [&](std::string_view text, float left, float right, bool justify) {
        const TScreenClip clip = {{start.x + left * pixel, 0}, {start.x + right * pixel, 1}};
        return Ink([&] { font.DrawTextInRect(text, clip, start, 40 * pixel, kOpaqueWhite, justify); });
    };
    // At 40 pixels the glyphs cover 0-40, 40-60, 60-100 and 100-140. The clip cuts through the !
    // and the last A and leaves 60 pixels, the last at 109.
    EXPECT_EQ(inRect("A!AA", 50, 110, false), std::pair(60, 109));
    // The three glyphs take 120 of 150 pixels, so each of the two gaps grows by 15 and the last
    // glyph ends at 149. With 50 to spare the line below stays as it is.
    EXPECT_EQ(inRect("A A A", 0, 150, true), std::pair(120, 149));
    EXPECT_EQ(inRect("A A A", 0, 170, true), std::pair(120, 119)) << "too short to stretch";
}

} // namespace
