/*
 * Drives the graph editor by pointer and keys, and reads its answer from the pixels of the screen
 * and from its windows. Pointer and typing steps wait for some frames after each change, so that
 * the editor sees one state before the next. Until repeats such an action until a condition holds,
 * and the panel and file steps are built on it. AwaitEditor has to come first, because it sets the
 * window that AwaitFrames sends its message to.
 */
#include "tests/e2e/graph_editor/graph_user.h"

#include "gui/gui_manager.h"
#include "tests/e2e/support/file_list.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f};

} // namespace

std::function<bool()> Bare(Vec2 point)
{
    return [point] {
        // The fractions become pixels of the screen: {0.5, 0.5} is read at 400, 300.
        return bool(PixelIs(CaptureScreen(), int(point.x * 800), int(point.y * 600), 0x2B4442, 2));
    };
}

std::function<bool()> Covered(Vec2 point)
{
    return std::not_fn(Bare(point));
}

TUser::TUser()
{
    g_GUIManager.Init();
    g_GUIManager.LoadWindows("Data\\Editor\\AnimGraph_GUI.txt");
}

bool TUser::AwaitEditor()
{
    window_ = Editor.WaitForWindow("Brimwork");
    return window_ && WaitUntil(Bare(kMiddle));
}

void TUser::AwaitFrames() const
{
    for (int frame = 0; frame < 4; ++frame) {
        const double busy = Editor.BusySeconds();
        // A dialog or a closed window ends the wait too, as the processor time may then not rise.
        EXPECT_TRUE(WaitUntil([&] {
            return Editor.BusySeconds() > busy + 0.025 || Editor.Window("#32770") || !IsWindow(window_);
        }));
        // The answer comes between frames, so it marks the end of the frame measured above.
        SendAndWait(window_, WM_NULL);
    }
}

void TUser::MoveTo(Vec2 point) const
{
    // The editor follows only mouse-move messages, and Wine does not always send one for a jump. Both steps
    // are absolute: a late report from the X server can put the pointer back where it was last, and a
    // relative step would then start from there.
    for (const int offset : {-1, 0}) {
        MovePointerTo(int(point.x * 800) + offset, int(point.y * 600));
        AwaitFrames();
    }
}

void TUser::Drag(Vec2 from, Vec2 to, PointerButton button) const
{
    MoveTo(from);
    SetButton(button, true);
    AwaitFrames();
    if (to != from)
        MoveTo(to);
    SetButton(button, false);
    AwaitFrames();
}

void TUser::Click(std::string_view widget) const
{
    const TGuiRect rect = g_GUIManager.FindByName(widget)->GetScreenRect();
    const Vec2 point = {rect.x + GuiX(10), rect.y + rect.height / 2};
    Drag(point, point);
}

void TUser::DoubleClick(Vec2 point) const
{
    Drag(point, point);
    Drag(point, point);
}

void TUser::Type(std::string_view text) const
{
    for (const char& character : text) {
        TypeText({&character, 1}, 1);
        AwaitFrames();
    }
}

void TUser::Focus(std::string_view box) const
{
    constexpr uint32_t kCaret = 0x9B379B;
    Until([] { return CountPixels(CaptureScreen(), kCaret, 40) > 0; }, [&] { Click(box); });
}

bool TUser::SeenWithinFrames(const std::function<bool()>& done) const
{
    for (int round = 0; round < 25; ++round) {
        if (done())
            return true;
        AwaitFrames();
    }
    // 25 rounds of 4 frames make 100; this last look covers what the final round brought about.
    return done();
}

void TUser::Until(const std::function<bool()>& done, const std::function<void()>& act) const
{
    // The action comes before the first look, so it runs once even if the condition already holds.
    for (int attempt = 0; attempt < 6 && !testing::Test::HasFailure(); ++attempt) {
        act();
        if (SeenWithinFrames(done))
            return;
    }
    if (!testing::Test::HasFailure())
        SaveScreenshot(CaptureScreen(), "stuck");
    // FAIL returns only from here and the caller runs on; later calls of Until and Answer then see
    // the failure and do not act.
    FAIL() << "the editor does not react: see stuck.png";
}

void TUser::Answer(const char* title, const char* fileName, int button) const
{
    if (testing::Test::HasFailure())
        return;
    const HWND dialog = Editor.WaitForDialog(title);
    ASSERT_TRUE(dialog) << title;
    if (fileName)
        SetFileName(dialog, fileName);
    PostMessageA(dialog, WM_COMMAND, WPARAM(button), 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << title;
    AwaitFrames();
}

void TUser::ChooseFile(std::string_view button, const char* title, const char* fileName) const
{
    Until([&] { return Editor.Window("#32770", title); }, [&] { Click(button); });
    Answer(title, fileName);
}

void TUser::OpenPanel(Vec2 subject) const
{
    // An open panel is known by the middle being covered, so the middle must be bare beforehand.
    Until(Covered(kMiddle), [&] { DoubleClick(subject); });
}

void TUser::ClosePanel(std::string_view button) const
{
    Until(Bare(kMiddle), [&] { Click(button); });
}
