#include "scene/editor/ui.h"

#include "engine/mesh/mesh_manager.h"
#include "engine/render/render_device.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/gui_manager.h"

namespace {

int ShowBox(const std::string& text, const char* caption, UINT style)
{
    g_RenderDevice.ShowGDISurface();
    return MessageBoxA(g_MeshManager.OwnerWindow(), text.c_str(), caption, style);
}

} // namespace

// By the events and not by the present state: in a slow frame Ctrl may be up again already.
bool WasPressedWithCtrl(int key)
{
    const std::span<const TKeyEvent> events = g_Input.KeyEvents();
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].down && events[i].key == key && g_Input.KeyHeldAt(DIK_LCONTROL, i))
            return true;
    return false;
}

void ShowModalWindow(std::string_view window, bool show)
{
    g_GUIManager.SetVisibleByName(window, show);
    g_GUIManager.ShowModal(window, show);
}

void ShowErrorBox(const std::string& text)
{
    ShowBox(text, "Error!", MB_OK | MB_ICONERROR);
}

bool AskYesNo(const std::string& question)
{
    return ShowBox(question, "Warning!", MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) == IDYES;
}

Answer AskYesNoCancel(const std::string& question)
{
    switch (ShowBox(question, "Warning!", MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONWARNING)) {
    case IDYES:
        return Answer::Yes;
    case IDNO:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
