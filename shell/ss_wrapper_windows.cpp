#include "shell/monitors.h"
#include "shell/pack_picture.h"
#include "shell/resources/ids.h"
#include "shell/ss_wrapper.h"

namespace {

/// Also the title of every window.
constexpr char kWindowClass[] = "Kavro 3D Saver";
constexpr RECT kTestWindowArea = {50, 50, 650, 450};

LRESULT CALLBACK SSWrapperWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return g_pSSWrapper->WindowProc(window, message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE instance)
{
    const WNDCLASSA windowClass = {
        .style = CS_HREDRAW | CS_VREDRAW,
        .lpfnWndProc = SSWrapperWindowProc,
        .hInstance = instance,
        .hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SAVER)),
        .hCursor = LoadCursorA(nullptr, IDC_ARROW),
        .hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
        .lpszClassName = kWindowClass,
    };
    RegisterClassA(&windowClass);
}

} // namespace

bool CSSWrapper::IsAlreadyRunning() const
{
    // An empty caption would match any window without a title.
    const std::string& caption = config_.Text(DialogText::OptionsCaption);
    return FindWindowA(kWindowClass, nullptr) || (!caption.empty() && FindWindowA(nullptr, caption.c_str()));
}

bool CSSWrapper::CreateWindows()
{
    RegisterWindowClass(instance_);
    if (command_.mode == ModePreview) {
        if (RECT area; GetClientRect(command_.parent, &area))
            AddWindow(0, WS_CHILD, area, command_.parent);
    } else if (command_.mode == ModeTestWindow) {
        AddWindow(0, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, kTestWindowArea, nullptr);
    } else {
        // The scene is drawn in the first; the others stay black.
        for (const MonitorRecord& monitor : EnumMonitors(system_, variant_.singleScreenFallback))
            if (monitor.onDesktop && !AddWindow(WS_EX_TOPMOST, WS_POPUP, monitor.area, mainWindow_))
                break;
    }
    if (!mainWindow_)
        return false;
    SetCursor(nullptr);
    return true;
}

bool CSSWrapper::AddWindow(DWORD extendedStyle, DWORD style, RECT area, HWND parent)
{
    AdjustWindowRect(&area, style, FALSE);
    const HWND window =
        CreateWindowExA(extendedStyle, kWindowClass, kWindowClass, style | WS_VISIBLE, area.left, area.top,
                        area.right - area.left, area.bottom - area.top, parent, nullptr, instance_, nullptr);
    if (!mainWindow_)
        mainWindow_ = window;
    return window != nullptr;
}

LRESULT CSSWrapper::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (exitRules_.AsksToExit(message, wParam)) {
        RequestExit();
        return 1;
    }
    switch (message) {
    case WM_CREATE:
        if (command_.mode == ModePreview)
            previewPicture_ = LoadPackPicture("Data/Bitmap/Preview.bmp");
        break;
    case WM_PAINT:
        if (command_.mode != ModePreview)
            break;
        PaintPicture(window, previewPicture_, {0, 0, previewPicture_.Width(), previewPicture_.Height()});
        return 0;
    case WM_ERASEBKGND:
        // The black background would wipe out what the device has presented.
        if (window == mainWindow_ && g_RenderDevice.Device())
            return 1;
        break;
    case WM_SETCURSOR:
        if (command_.mode != ModeFullScreen || password_.Asking())
            break;
        SetCursor(nullptr);
        return 1;
    case WM_TIMER:
        if (wParam == kFrameRateTimer)
            show_.EndSecond();
        break;
    case WM_CLOSE:
    case WM_DESTROY:
        quitting_ = true;
        return 1;
    case WM_ENDSESSION:
        // The process may be ended as soon as this message is answered.
        if (wParam && betweenFrames_)
            Quit();
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
