/*
 * Prepares what the GUI tests work on: SetUp writes a small texture, starts the manager afresh,
 * loads the showcase layout and disables one button, and the helpers add list items or load a
 * layout given as text.
 */
#include "tests/gui/showcase.h"

#include "engine/base/text.h"
#include "tests/support/paths.h"

void TShowcaseTest::SetUp()
{
    TDeviceTest::SetUp();
    // An image button's four frames: red, green, blue and grey.
    const Vec4 frames[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
    // Each frame takes 16 of the 64 rows. v has to stay below 1, since an index of 4 would run
    // past the array.
    const TImage strip = TImage::Paint(16, 64, [&](float, float v) { return frames[int(v * 4)]; });
    ASSERT_TRUE(WriteFileBytes("strip.tga", EncodeTga(strip)));

    g_GUIManager.Init();
    g_GUIManager.LoadWindows(SourcePath("tests/gui/showcase_GUI.txt"));
    // A loaded window starts hidden.
    for (const char* window : {"IDD_Tools", "IDD_Lists", "IDD_NODEED"})
        g_GUIManager.SetVisibleByName(window, true);
    ASSERT_TRUE(g_GUIManager.FindByName("Gravity"));
    Widget("Off").SetEnabled(false);
}

void TShowcaseTest::AddItems(std::string_view list, int count)
{
    for (int i = 0; i < count; ++i)
        g_GUIManager.AddItemByName(list, Format("Item %i", i));
}

void TShowcaseTest::LoadText(std::string_view layout)
{
    ASSERT_TRUE(WriteFileBytes("layout.txt", AsBytes(layout)));
    g_GUIManager.LoadWindows("layout.txt");
}
