#include "scene/editor/ui.h"

#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/gui_manager.h"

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
