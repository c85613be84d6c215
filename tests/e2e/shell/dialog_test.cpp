/*
 * Works the settings dialog of two shells through its controls and compares the numbers then in
 * the registry with tables. ConfigDialog::Open fills the key before it starts the saver, and the
 * tests then change options or open the about window. LeaveBy ends the run and reads the key back,
 * so it comes last. A separate test puts a logging script in place of the https handler, to see
 * which configured address is opened.
 */
#include "engine/system/files.h"
#include "shell/resources/ids.h"
#include "tests/e2e/shell/saver_test.h"

namespace {

constexpr char kCaption[] = "Veilsaver Settings";
constexpr char kTovaKey[] = "Software\\VORNHALT Studio\\Test";

/// What OK stores when nothing was changed from the shipped settings.
TRegistryNumbers ShippedValues()
{
    // The expected defaults are read from the settings file under the current directory, so a
    // change of the shipped settings needs no change here.
    const std::string file = CurrentDirectory() + "\\SaverData\\cfg\\settings.txt";
    const auto number = [&](const char* key) {
        return DWORD(std::stoi(ReadIniString(file, "", "settings", key)));
    };
    const auto onOff = [&](const char* key) {
        // The registry holds switches as 2 for on and 1 for off, so "true" becomes 2 and other
        // text 1.
        return DWORD(ReadIniString(file, "", "settings", key) == "true" ? 2 : 1);
    };
    // Some names differ between file and registry, as UseDktpSet and UseDesktopSettings do, and
    // ShowTime is a fixed 2 that is not read from the file.
    return {{"ShowFPS", onOff("ShowFPS")},
            {"DigClock_24H", onOff("DigClock_24H")},
            {"ShowTime", 2},
            {"ExitOnMouseMove", onOff("ExitOnMouseMove")},
            {"UseDesktopSettings", onOff("UseDktpSet")},
            {"EnableMusic", onOff("Music")},
            {"EnableSFX", onOff("SFX")},
            {"GmCntrl", number("GammControl")},
            {"Width", number("Width")},
            {"Height", number("Height")},
            {"BitCount", number("BitCount")},
            {"FSAA", number("FSAA")},
            {"MusicVolume", number("MasterVolume")}};
}

/// Before and after ChangeOptions: every value differs.
const TRegistryNumbers kStored = {{"ShowFPS", 1},         {"DigClock_24H", 2},       {"ShowTime", 2},
                                  {"ExitOnMouseMove", 2}, {"UseDesktopSettings", 2}, {"EnableMusic", 2},
                                  {"EnableSFX", 2},       {"GmCntrl", 130},          {"Width", 1024},
                                  {"Height", 768},        {"BitCount", 32},          {"FSAA", 4},
                                  {"MusicVolume", 50}};
// These follow from the keys ChangeOptions presses: three steps left take the volume from 50 to
// 47, two steps right take the gamma from 130 to 132, and Home picks the first mode and the first
// FSAA entry.
const TRegistryNumbers kChanged = {{"ShowFPS", 2},         {"DigClock_24H", 1},       {"ShowTime", 1},
                                   {"ExitOnMouseMove", 1}, {"UseDesktopSettings", 1}, {"EnableMusic", 1},
                                   {"EnableSFX", 1},       {"GmCntrl", 132},          {"Width", 640},
                                   {"Height", 480},        {"BitCount", 16},          {"FSAA", 0},
                                   {"MusicVolume", 47}};

/// Moves the focus to the control and presses the key there.
void PressOn(HWND dialog, int control, int key, int times = 1)
{
    const HWND window = GetDlgItem(dialog, control);
    // A control that the dialog lacks is passed over without a failure, so ChangeOptions can be
    // used on shells with different controls.
    if (!window)
        return;
    // An earlier click may be what enables the control, as with the mode list, so it gets time to
    // follow.
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window); })) << control;
    // With TRUE the message carries the window to focus. It lets the dialog move its own focus,
    // which SetFocus could not do from another process.
    SendAndWait(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
    for (int i = 0; i < times; ++i)
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP})
            SendAndWait(window, message, WPARAM(key));
}

// Waits for the state to differ from before, so a radio button must not be chosen already:
// clicking it again would change nothing and the wait would fail.
void ClickUntilToggled(HWND dialog, int control)
{
    const UINT before = IsDlgButtonChecked(dialog, control);
    ClickControl(dialog, control);
    EXPECT_TRUE(WaitUntil([&] { return IsDlgButtonChecked(dialog, control) != before; })) << control;
}

// Expects a dialog opened with kStored, and the order matters. The volume is moved while music and
// sound are still on, the 12 hours are chosen before the clock is hidden, and the mode list is
// used after the desktop's resolution is switched off, since the other order would meet disabled
// controls.
void ChangeOptions(HWND dialog)
{
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_MODE_LIST)), "1024 x 768 32 bit");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_MODE_LIST)));
    PressOn(dialog, IDC_VOLUME, VK_LEFT, 3);
    for (const int control :
         {IDC_USE_DESKTOP, IDC_SHOW_FPS, IDC_CLOCK_12, IDC_SHOW_TIME, IDC_EXIT_ON_MOVE, IDC_MUSIC, IDC_SFX})
        ClickUntilToggled(dialog, control);
    PressOn(dialog, IDC_MODE_LIST, VK_HOME);
    PressOn(dialog, IDC_FSAA_LIST, VK_HOME);
    PressOn(dialog, IDC_GAMMA, VK_RIGHT, 2);
    // With music and sound both off the volume has nothing to act on, and with the clock hidden
    // neither has the choice of hours.
    for (const int control : {IDC_VOLUME, IDC_CLOCK_24})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, control))) << control;
}

// A shell under test, with the registry key its settings go to. hasGraphics tells whether changes
// of gamma and FSAA are expected to be stored.
struct Shell {
    const char* name;
    const char* key;
    bool hasGraphics;
};

void PrintTo(const Shell& shell, std::ostream* stream)
{
    *stream << shell.name;
}

class ConfigDialog : public TSaverTest, public testing::WithParamInterface<Shell> {
protected:
    static std::string Path() { return DistPath(GetParam().name + std::string(".scr")); }

    void Open(const TRegistryNumbers& stored)
    {
        // The key is filled before the saver starts, so that the dialog finds these values when it
        // opens.
        ResetRegistryKey(GetParam().key, stored);
        Saver.emplace(Path(), "/c");
        Dialog = Saver->WaitForDialog(kCaption);
        // The picture comes from the pack of veilsaver.scr for both shells, unlike the logo of the
        // about window, which is read from the shell's own pack.
        const Bytes picture = ShellMembers().at("Data\\Bitmap\\screen_settings.bmp");
        EXPECT_TRUE(WaitUntil([&] { return ShowsBitmap(Dialog, picture); }));
    }

    /// Gives what the registry then holds.
    TRegistryNumbers LeaveBy(int button)
    {
        // The registry is read after the process has ended, so a value written on the way out is
        // not missed.
        ClickControl(Dialog, button);
        EXPECT_EQ(Saver->WaitForExit(), 0u);
        return ReadRegistryNumbers(GetParam().key);
    }

    void Photograph(HWND window, const char* what) const
    {
        Pause(500);
        SaveScreenshot(CaptureWindow(window), std::string(GetParam().name) + what);
    }

    // Optional, because the program can start no earlier than Open, once the registry is ready.
    std::optional<TProgram> Saver;
    HWND Dialog = nullptr;
};

using SiteButton = TSaverTest;

} // namespace

TEST_P(ConfigDialog, OkStoresTheChanges)
{
    Open(kStored);
    Photograph(Dialog, "-config");
    ChangeOptions(Dialog);
    TRegistryNumbers expected = kChanged;
    if (GetParam().hasGraphics) {
        EXPECT_EQ(WindowText(GetDlgItem(Dialog, IDC_GAMMA_LABEL)), "Brightness 132%");
    } else {
        // For a shell without graphics the stored 130 and 4 must come through OK untouched.
        for (const char* name : {"GmCntrl", "FSAA"})
            expected[name] = kStored.at(name);
    }
    EXPECT_EQ(LeaveBy(IDOK), expected);
}

TEST_P(ConfigDialog, CancelStoresNothing)
{
    Open(kStored);
    ChangeOptions(Dialog);
    // Runs while the dialog is open with unsaved changes. It must end by itself with code 0, and
    // the check after it shows that the key was left alone.
    EXPECT_EQ(TProgram(DistPath("veilsaver.scr"), "/s").WaitForExit(), 0u) << "a second instance";
    EXPECT_EQ(LeaveBy(IDC_CANCEL), kStored);
}

TEST_P(ConfigDialog, AboutOpensAndTheDefaultsComeBack)
{
    // Starts from kChanged, where ShowTime is 1. ShippedValues has 2, so the test cannot pass
    // unless Restore did something.
    Open(kChanged);
    ClickControl(Dialog, IDC_ABOUT);
    const HWND about = Saver->WaitForDialog("About Veilsaver");
    const Bytes logo = ReadPackOf(Path()).at("Data\\Bitmap\\Logo.bmp");
    EXPECT_TRUE(WaitUntil([&] { return ShowsBitmap(about, logo); }));
    Photograph(about, "-about");
    ClickControl(about, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }));

    ClickControl(Dialog, IDC_RESTORE);
    EXPECT_EQ(LeaveBy(IDOK), ShippedValues());
}

INSTANTIATE_TEST_SUITE_P(Shells, ConfigDialog,
                         testing::Values(Shell{"veilsaver", kSaverKey, true},
                                         Shell{"veilsaver-tova", kTovaKey, false}));

TEST_F(SiteButton, OpensWebAddressesButNoPrograms)
{
    const std::string home = CurrentDirectory(), script = home + "\\browser.bat";
    // The script adds a line for each time it is run, with its argument in brackets, so a run
    // without an argument still shows, as "[]".
    ASSERT_TRUE(WriteFileBytes(script, AsBytes("echo [%1]>>" + home + "\\opened.txt\r\n")));
    // The old handler goes with all its subkeys, so that nothing but the script's command answers
    // for the scheme.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "https\\shell");
    WriteRegistryText(HKEY_CLASSES_ROOT, "https\\shell\\open\\command", "", "cmd.exe /c " + script + " %1");

    // The script's own path comes first. If the button ran it as a program, it would log a line
    // ahead of the web address and the final comparison would fail.
    for (const std::string& address : {script, std::string("https://site.example/")}) {
        TPackMembers members = ShellMembers();
        members["Data\\cfg\\settings.txt"] = BytesOf("[settings]\nmain_web_site_url=" + address);
        const TProgram saver(SaverWith(members));
        const HWND dialog = saver.WaitForDialog(kCaption);
        for (const int button : {IDC_VISIT, IDC_CANCEL})
            SendAndWait(dialog, WM_COMMAND, WPARAM(button));
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }
    // Until the script has run there is no file, which reads as empty text and keeps the wait
    // going.
    const auto opened = [] { return std::string(AsText(ReadFileBytes("opened.txt").value_or(Bytes()))); };
    // The handler is a process of its own and can finish after the saver has, so its line is
    // awaited.
    EXPECT_TRUE(WaitUntil([&] { return opened().ends_with("/]\r\n"); }));
    EXPECT_EQ(opened(), "[https://site.example/]\r\n");
}
