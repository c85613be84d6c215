/*
 * Carries the screensaver from its command line to its end. CreateSaverWindow loads the pack's
 * config, reads the mode and makes the windows; Run then shows the settings dialog, the password
 * dialog or the show itself, and ends in Quit, which releases device, sound and log. canRun_
 * carries a failed start over to Run. During a show, RequestExit and WM_QUIT set quitting_, which
 * ends the main loop and tells a loading scene to stop.
 */
#include "shell/ss_wrapper.h"

#include "scene/scene_manager.h"

#include "engine/base/log.h"
#include "shell/resources/ids.h"

#include <commctrl.h>

namespace {

// Each logo lies in its frame, and each settings picture in the part that the option groups leave free.
constexpr std::array<TPictureBound, 4> kInLogoFrame = {{{IDC_LOGO_FRAME, PictureBound::Inside}}};

// RightOf and Above leave the upper right of the settings dialog to the picture here; LeftOf and
// Above leave the upper left in the second shell.
constexpr TShellVariant kFirstShell = {
    .registryPath = "Software\\Kavro\\3D Saver",
    .dialogs = {.config = {IDD_CONFIG,
                           {{{IDC_VIDEO_GROUP, PictureBound::RightOf},
                             {IDC_SOUND_GROUP, PictureBound::RightOf},
                             {IDC_GRAPHICS_GROUP, PictureBound::Above},
                             {IDC_MISC_GROUP, PictureBound::Above}}}},
                .about = {IDD_ABOUT, kInLogoFrame}},
    .singleScreenFallback = true,
};

constexpr TShellVariant kSecondShell = {
    .registryPath = "Software\\VORNHALT Studio\\Test",
    .dialogs = {.config = {IDD_CONFIG_TOVA,
                           {{{IDC_VIDEO_GROUP, PictureBound::LeftOf},
                             {IDC_SOUND_GROUP, PictureBound::LeftOf},
                             {IDC_MISC_GROUP, PictureBound::LeftOf},
                             {IDC_PRODUCTS_GROUP, PictureBound::Above}}}},
                .about = {IDD_ABOUT_TOVA, kInLogoFrame}},
    .singleScreenFallback = false,
};

/// No message announces that a lost device can be had again, so an idle loop looks this often.
constexpr DWORD kIdleMilliseconds = 100;

} // namespace

CSSWrapper* g_pSSWrapper = nullptr;

CSSWrapper::CSSWrapper(const TSystemCalls& system) : CSSWrapper(kFirstShell, system) {}

CSSWrapper_TOVA::CSSWrapper_TOVA(const TSystemCalls& system) : CSSWrapper(kSecondShell, system) {}

CSSWrapper::CSSWrapper(const TShellVariant& variant, const TSystemCalls& system)
    : variant_(variant), system_(system), config_(variant.registryPath)
{
    g_pSSWrapper = this;
}

CSSWrapper::~CSSWrapper()
{
    g_pSSWrapper = nullptr;
}

void CSSWrapper::CreateSaverWindow(HINSTANCE instance)
{
    InitCommonControls();
    config_.Load(LoadMediaResource());
    instance_ = instance;
    command_ = ParseSaverCommand(system_.getCommandLine());
    exitRules_.Mode = command_.mode;
    OpenLog();

    // A further instance, or a system without Direct3D, leaves canRun_ false, so Run goes straight
    // to Quit.
    canRun_ = g_RenderDevice.InitD3D() == S_OK && !IsAlreadyRunning();
    if (canRun_ && HasWindows()) {
        canRun_ = CreateWindows();
        g_TextLog.Write(canRun_ ? "Create Saver Window complete" : "Cannot create Saver Window!");
    }
}

void CSSWrapper::OpenLog() const
{
    g_TextLog.Enabled = kLogging;
    if (command_.mode != ModeChangePassword)
        g_TextLog.Open(command_.mode == ModeConfig ? "Config_Log.txt" : "Saver_Log.txt");
}

void CSSWrapper::Run()
{
    if (canRun_) {
        if (command_.mode == ModeConfig)
            ShowConfigDialog(instance_, variant_.dialogs, config_);
        else if (command_.mode == ModeChangePassword)
            ChangeSaverPassword(system_, command_.parent);
        else
            RunShow();
    }
    Quit();
    // Comes after Quit, because the device uses this window as its focus.
    if (mainWindow_)
        DestroyWindow(mainWindow_); // and with it the windows of the other monitors, which it owns
}

void CSSWrapper::RunShow()
{
    // A copy, so the pack's defaults stay as loaded. The registry overrides them, and the
    // negotiated mode then overrides both.
    SaverSettings settings = config_.defaults;
    ReadRegistry(config_.registryPath, settings);
    NegotiateDisplayMode(settings);
    // In the other modes Present stays false and Confirm lets the user out without a question.
    if (command_.mode == ModeFullScreen)
        password_.Load();
    exitRules_.ExitOnMouseMove = settings.bExitOnMouseMove;
    exitRules_.PasswordProtected = password_.Present();

    if (command_.mode != ModePreview) {
        if (!show_.CreateDevice(mainWindow_, settings)) {
            MessageBoxA(mainWindow_, "Could not find any compatible Direct3D\ndevices.", "Error!",
                        MB_ICONERROR);
            return;
        }
        // A scene may take long to start, and the user may not wait for it.
        g_SceneManager.KeepLoading = [this] { return PassMessages(); };
        show_.Start();
        // The callback captures this and must not outlive the loading. If the user quit meanwhile,
        // MainLoop draws no frame.
        g_SceneManager.KeepLoading = nullptr;
    }
    MainLoop();
}

bool CSSWrapper::PassMessages()
{
    for (MSG message; !quitting_ && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        quitting_ |= message.message == WM_QUIT;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return !quitting_;
}

void CSSWrapper::MainLoop()
{
    SetTimer(mainWindow_, kFrameRateTimer, 1000, nullptr);
    while (!quitting_) {
        // Tells messages handled here from those that PassMessages hands out while the scene
        // loads.
        betweenFrames_ = true;
        PassMessages();
        betweenFrames_ = false;
        // Without a frame to draw, the loop sleeps until a message comes, at most 100 ms, rather
        // than spinning; after a drawn frame it goes on at once.
        if (!quitting_ && (command_.mode == ModePreview || !show_.FrameStep()))
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleMilliseconds, QS_ALLINPUT);
    }
}

void CSSWrapper::RequestExit()
{
    // The password dialog takes the activation and the input, which must not ask again.
    if (quitting_ || password_.Asking())
        return;
    if (password_.Confirm(mainWindow_))
        quitting_ = true;
    else
        exitRules_.Rearm();
}

void CSSWrapper::Quit()
{
    quitting_ = true;
    // Quit can be called again; the second call must not release things twice.
    if (std::exchange(released_, true))
        return;
    TShow::Shutdown();
    if (mainWindow_)
        KillTimer(mainWindow_, kFrameRateTimer);
    // While the dialog is open its code is still running, so the module must stay loaded; the
    // destructor of password_ frees it later.
    if (!password_.Asking())
        password_.Unload();
    g_TextLog.Close();
}
