/*
 * Plays a user of the scene editor: it starts the real program, sends it pointer and keyboard
 * input, and judges it by its windows, its pictures and the files it writes. The test process
 * loads the same window layouts into its own g_GUIManager, and works out from them where to click.
 * Input goes through MoveTo, SetLeftButton and SetKey, which wait for frames so that the editor
 * sees each step. lastPress_ and firstTab_ carry over from one call to the next, and firstTab_
 * must keep in step with the editor's own tab strip.
 */
#include "tests/e2e/scene_editor/editor_user.h"

#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "engine/system/files.h"
#include "gui/widgets/all.h"
#include "scene/node_desc.h"
#include "scene/scene_manager.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>

namespace {

// Windows gives this class to message boxes and file dialogs alike, so one search finds either.
constexpr char kDialogClass[] = "#32770";
constexpr int kDialogKeyMilliseconds = 20;
/// What the editor clears its view to.
constexpr uint32_t kBackground = 0x2B4442;

void ShowAll(Base_Widget& parent)
{
    parent.Show();
    for (int i = 0; i < parent.CountChildren(); ++i)
        ShowAll(*parent.GetChild(i));
}

/// Without a device, since only the widgets' places matter.
void LoadLayoutsOnce()
{
    // The layouts stay in the global managers from one test to the next, so a control panel that
    // is found means they are loaded.
    if (g_GUIManager.FindByName("IDD_ControlPanel"))
        return;
    g_GUIManager.Init();
    g_GUIManager.LoadWindows("Data\\Editor\\Scene_GUI.txt");
    g_SceneManager.Init();
    Base_Widget& options = *g_GUIManager.FindByName("IDD_Options");
    // Centres the window at 0.5 across and 0.55 down, in fractions of the screen: a width of 0.4
    // puts its left edge at 0.3. Clicks on its controls are worked out from this place, so it has
    // to agree with where the editor shows the window.
    options.SetPos(0.5f - options.GetWidth() / 2, 0.55f - options.GetHeight() / 2);
    ShowAll(g_GUIManager);
}

// Runs as the argument of Program's constructor, so video.ini is written before the editor starts
// and reads it.
std::string Prepare(std::string_view videoIni)
{
    LoadLayoutsOnce();
    WriteTextFile("video.ini", videoIni);
    return DistPath("scene-editor.exe");
}

} // namespace

void WriteTextFile(const std::string& path, std::string_view text)
{
    CreateFolders(FolderOf(path));
    EXPECT_TRUE(WriteFileBytes(path, AsBytes(text))) << path;
}

// A file that can't be read gives an empty text, so a caller can't tell it from an empty file.
std::string ReadTextFile(const std::string& path)
{
    return std::string(AsText(ReadFileBytes(path).value_or(Bytes())));
}

// Names the models m0, m1 and so on, and puts what `properties` returns for each number into its
// node as it is, so that must be well-formed XML or nothing.
void WriteModels(const std::string& path, int models, const std::function<std::string(int)>& properties)
{
    std::string nodes;
    for (int i = 0; i < models; ++i)
        nodes += Format("<Node><Name val=\"m%i\"/><Type val=\"Model\"/>%s</Node>", i, properties(i).c_str());
    WriteTextFile(path, "<Scene><SceneObjects>" + nodes + "</SceneObjects></Scene>");
}

size_t CountSavedNodes(const std::string& path)
{
    return TXmlDocument::FromFile(path).Root("Scene").Child("SceneObjects").Children("Node").size();
}

TEditorUser::TEditorUser(std::string_view videoIni) : Program(Prepare(videoIni))
{
    Window = Program.WaitForWindow("Brimwork", "Kavro");
    // A window can exist before anything is drawn in it, so the start counts as done only when the
    // background fills much of the picture. The exception ends the test, since a constructor can't
    // use ASSERT_TRUE.
    if (!Window || !WaitUntil([&] { return CountPixels(CaptureClient(Window), kBackground) > 50'000; }))
        throw std::runtime_error("the editor did not start");
}

// The editor answers messages only between frames, and uses the processor only for frames. The first round
// sees out the frame that is under way, the second a whole one.
void TEditorUser::AwaitFrames()
{
    // While a dialog is up or after the program has ended, no frame may come, and waiting for one
    // would only run into the time limit.
    const auto busyElsewhere = [&] { return !Program.Running() || Program.Window(kDialogClass); };
    for (int i = 0; i < 2 && !busyElsewhere(); ++i) {
        const double before = Program.BusySeconds();
        EXPECT_TRUE(WaitUntil([&] { return Program.BusySeconds() > before + 0.015 || busyElsewhere(); }));
        // WM_NULL does nothing itself; its answer shows that the editor has come to its messages
        // again.
        SendAndWait(Window, WM_NULL);
    }
}

// Takes fractions of the client area: {0.5, 0.5} in a window of 800 by 600 is the pixel 400, 300.
void TEditorUser::MoveTo(Vec2 point)
{
    RECT client;
    GetClientRect(Window, &client);
    POINT pixel{LONG(point.x * float(client.right)), LONG(point.y * float(client.bottom))};
    ClientToScreen(Window, &pixel);
    // In two steps: a late report from the X server can put the pointer back where it was last.
    for (const int offset : {1, 0}) {
        MovePointerTo(pixel.x + offset, pixel.y);
        AwaitFrames();
    }
}

void TEditorUser::SetLeftButton(bool down)
{
    // Two presses in quick succession are a double click wherever they are.
    EXPECT_TRUE(WaitUntil([&] { return !down || GetTickCount() - lastPress_ > GetDoubleClickTime() + 50; }));
    SetButton(PointerButton::Left, down);
    AwaitFrames();
    // Taken after the frames, so the pause before the next press is counted from a moment later
    // than the real press and can't come out too short.
    if (down)
        lastPress_ = GetTickCount();
}

void TEditorUser::Click(Vec2 point)
{
    MoveTo(point);
    SetLeftButton(true);
    SetLeftButton(false);
}

void TEditorUser::Click(std::string_view control)
{
    Click(PointOf(control));
}

// Each step waits for frames, so the editor sees the button go down at `from` and the pointer
// arrive at `to` before the release.
void TEditorUser::Drag(Vec2 from, Vec2 to)
{
    MoveTo(from);
    SetLeftButton(true);
    MoveTo(to);
    SetLeftButton(false);
}

// The reverse of MoveTo, to within a pixel: 0.333 of a width of 800 is pixel 266, which comes back
// as 0.3325.
Vec2 TEditorUser::Pointer() const
{
    RECT client;
    POINT pointer;
    GetClientRect(Window, &client);
    GetCursorPos(&pointer);
    ScreenToClient(Window, &pointer);
    return {float(pointer.x) / float(client.right), float(pointer.y) / float(client.bottom)};
}

Vec2 TEditorUser::PointOf(std::string_view control)
{
    return TGuiDriver::PointOf(control);
}

Vec2 TEditorUser::PointOfRow(std::string_view list, int row)
{
    return TGuiDriver::PointOfRow(list, row);
}

void TEditorUser::SetKey(int key, bool down)
{
    ::SetKey(key, down);
    AwaitFrames();
}

void TEditorUser::Press(int key, int modifier)
{
    if (modifier)
        ::SetKey(modifier, true);
    // The modifier is already down, and both stay down over whole frames, so the editor finds them
    // held together. Without a modifier, the key's release is not waited for.
    SetKey(key, true);
    ::SetKey(key, false);
    if (modifier)
        SetKey(modifier, false);
}

void TEditorUser::Enter(std::string_view editBox, std::string_view text)
{
    Type(editBox, text);
    Press(VK_RETURN);
}

void TEditorUser::Type(std::string_view editBox, std::string_view text)
{
    constexpr int kLongestOldText = 7; // their events just fit the editor's keyboard buffer
    Click(editBox);
    // Old text is erased from its end, so a box holding more than seven characters would keep the
    // rest. The keys go out without waiting, and the frames after them let the editor empty its
    // buffer before the new text comes.
    for (int i = 0; i < kLongestOldText; ++i)
        PressKey(VK_BACK, 0);
    AwaitFrames();
    for (const char character : text) {
        // The low byte is the key and the high byte the modifiers it needs: 'B' gives key 0x42
        // with Shift. Any modifier is taken for Shift, so the text may hold only characters typed
        // plainly or with Shift.
        const SHORT key = VkKeyScanA(character);
        Press(LOBYTE(key), HIBYTE(key) ? VK_LSHIFT : 0);
    }
}

void TEditorUser::Create(std::string_view type)
{
    // A type's place in g_NodeDescs is the number in its button's name, so `type` must be in that
    // table. The button's parent is the page whose index gives the tab.
    const auto place = std::ranges::find(g_NodeDescs, FindNodeDesc(type)) - g_NodeDescs.begin();
    const std::string button = Format("NDP_Button%i", int(place));
    const Base_Widget& tabs = *g_GUIManager.FindByName("IDCP_TypePanel");
    const int tab = tabs.IndexOfChild(g_GUIManager.FindByName(button)->GetParent());
    const TGuiRect strip = tabs.GetScreenRect();
    const float y = strip.y + GuiY(12);

    for (; tab < firstTab_; --firstTab_)
        Click(Vec2{strip.Right() - GuiX(24), y});
    // Each click on the arrow moves the strip by one tab, and firstTab_ follows. With room for 4
    // tabs, tab 5 is out of sight from firstTab_ 0; two clicks make it 2, and tabs 2 to 5 show.
    for (; tab >= firstTab_ + int(strip.width / GUI_TabControl::kTabWidth); ++firstTab_)
        Click(Vec2{strip.Right() - GuiX(8), y});
    Click(Vec2{strip.x + (float(tab - firstTab_) + 0.4f) * GUI_TabControl::kTabWidth, y});
    Click(button);
}

void TEditorUser::AddGFX(int item)
{
    Click("IDNE_GFXSel");
    const TGuiRect closed = g_GUIManager.FindByName("IDNE_GFXSel")->GetScreenRect();
    // The open list hangs below the closed box, with rows one text height tall. Items count from
    // 0, so item 3 is clicked 3.6 rows below the box.
    Click(Vec2{closed.x + closed.width / 2, closed.Bottom() + (float(item) + 0.6f) * kTextSize});
}

// Then the editor takes no click or key while it is up, whichever window was active when it came.
void TEditorUser::ExpectOwnedByEditor(HWND box, const char* title) const
{
    EXPECT_EQ(GetWindow(box, GW_OWNER), Window) << title;
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(Window); }, kQuietSeconds)) << title;
}

namespace {

/// The edit box of the file dialog where the name is typed, once it has the keyboard focus.
HWND NameBoxWithFocus(HWND dialog)
{
    // GetGUIThreadInfo fails unless cbSize is set.
    GUITHREADINFO thread{.cbSize = sizeof thread};
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread) ||
        thread.hwndActive != dialog || !IsChild(dialog, thread.hwndFocus))
        return nullptr;
    char type[16] = {};
    GetClassNameA(thread.hwndFocus, type, sizeof type);
    return std::string_view(type) == "Edit" ? thread.hwndFocus : nullptr;
}

} // namespace

void TEditorUser::ChooseFile(const char* title, std::string_view name)
{
    const HWND dialog = Program.WaitForDialog(title);
    // A failed ASSERT leaves only this method; the calling test goes on.
    ASSERT_TRUE(dialog) << title;
    ExpectOwnedByEditor(dialog, title);
    SendAndWait(dialog, WM_NULL);
    // The dialog is active before its name box has the keyboard: keys typed between go to another control.
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        return GetForegroundWindow() == dialog && (box = NameBoxWithFocus(dialog));
    })) << title;
    TypeText(name, kDialogKeyMilliseconds);
    // A name is a name in any case, and a capital can come out small when the machine is busy.
    ASSERT_TRUE(WaitUntil([&] { return EqualsNoCase(WindowText(box), name); }))
        << title << ": " << WindowText(box);
    PressKey(VK_RETURN, kDialogKeyMilliseconds);
    // A dialog that is disabled but still there has put a box of its own in front, which also
    // means that it took the Enter.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowEnabled(dialog); }));
    AwaitFrames();
    // Searched by title, because another box, such as a refusal of the file, may rightly be up by
    // now.
    EXPECT_FALSE(Program.Window(kDialogClass, title)) << "the dialog's Enter reached the editor";
}

// A warning or error that the load brings up is left for the caller to Answer.
void TEditorUser::Load(std::string_view scene)
{
    Click("IDCP_Load");
    ChooseFile("Select Scene to Load", scene);
}

std::string TEditorUser::Answer(const char* caption, int button)
{
    const HWND box = Program.WaitForDialog(caption);
    EXPECT_TRUE(box) << caption;
    ExpectOwnedByEditor(box, caption);
    // Read before the button is sent, since the text goes away with the box.
    std::string text = WindowText(GetDlgItem(box, 0xFFFF));
    PostMessageA(box, WM_COMMAND, WPARAM(button), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    AwaitFrames();
    return text;
}

bool TEditorUser::AsksToSave(int seconds) const
{
    const auto isAsking = [&] {
        // Each search goes on behind the last box found, and a null ends it. Other programs may
        // have boxes with this title, and the editor uses it for other warnings, so both the
        // process and the text are checked.
        for (HWND box = nullptr; (box = FindWindowExA(nullptr, box, kDialogClass, "Warning!"));) {
            DWORD owner = 0;
            GetWindowThreadProcessId(box, &owner);
            if (owner == Program.Id() && ContainsText(WindowText(GetDlgItem(box, 0xFFFF)), "not been saved"))
                return true;
        }
        return false;
    };
    return WaitUntil(isAsking, seconds);
}

void TEditorUser::Close() const
{
    // Posted, not sent, so the call returns at once even if the editor then puts up a question
    // that the test has to answer.
    PostMessageA(Window, WM_CLOSE, 0, 0);
}

// The scene must have unsaved changes, or no question comes and Answer fails.
void TEditorUser::CloseUnsaved()
{
    Close();
    Answer("Warning!", IDNO);
    EXPECT_EQ(Program.WaitForExit(), 0u);
}

TImage TEditorUser::Look(const std::string& name)
{
    AwaitFrames();
    TImage picture = CaptureClient(Window);
    SaveScreenshot(picture, name);
    return picture;
}

TImage TEditorUser::Title(const std::string& name, std::string_view window)
{
    // In a picture 600 pixels high the band is 22 rows.
    constexpr float kTitleBand = 0.0375f; // from the window's top to below its caption
    const TImage picture = Look(name);
    const TGuiRect rect = g_GUIManager.FindByName(window)->GetScreenRect();
    const int left = int(rect.x * float(picture.Width())), top = int(rect.y * float(picture.Height()));
    TImage band(int(rect.width * float(picture.Width())), int(kTitleBand * float(picture.Height())));
    for (int y = 0; y < band.Height(); ++y)
        for (int x = 0; x < band.Width(); ++x)
            band.At(x, y) = picture.At(left + x, top + y);
    return band;
}

bool TEditorUser::ShowsPanels(const std::string& name)
{
    const TImage picture = Look(name);
    const Vec2 start = PointOf("IDCP_Start");
    return !PixelIs(picture, int(start.x * float(picture.Width())), int(start.y * float(picture.Height())),
                    kBackground, 12);
}

bool TEditorUser::ShowsCreatedModel(const std::string& name)
{
    const TImage picture = Look(name);
    // The pixel near the left edge must be background, so a black or foreign picture doesn't pass
    // for a scene. The one just off the middle must not be, as a new model appears there. At 800
    // by 600 they are 16, 300 and 416, 324.
    return PixelIs(picture, picture.Width() / 50, picture.Height() / 2, kBackground, 12) &&
           !PixelIs(picture, picture.Width() * 52 / 100, picture.Height() * 54 / 100, kBackground, 12);
}

void TEditorUser::FlyAwayAndCloseUnsaved()
{
    Press(VK_LMENU);
    // The key is held while the pictures are taken, so the flight goes on from one to the next
    // until the model is out of place.
    SetKey('D', true);
    EXPECT_TRUE(WaitUntil([&] { return !ShowsCreatedModel("flying"); }));
    SetKey('D', false);
    CloseUnsaved();
}

// Gives 0 for no change and 1 for a change everywhere: 15,000 changed pixels in an area of 200 by
// 300 give 0.25. Both pictures must have the same size, as `b` is read at the places worked out
// from `a`, and `rect` must cover at least one pixel, or the division is by zero.
float ChangedShare(const TImage& a, const TImage& b, TGuiRect rect)
{
    const int left = int(rect.x * float(a.Width())), top = int(rect.y * float(a.Height()));
    const int right = int(rect.Right() * float(a.Width())), bottom = int(rect.Bottom() * float(a.Height()));
    int changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            changed += !PixelIs(a, x, y, PixelAt(b, x, y), 12);
    return float(changed) / float((right - left) * (bottom - top));
}
