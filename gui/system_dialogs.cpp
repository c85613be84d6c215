/*
 * Calls ShowGDISurface before a modal box or file dialog opens, then hands it the device's window
 * as owner. The message boxes go through ShowBox, and the two questions turn its Win32 button code
 * into a bool or an Answer.
 */
#include "gui/system_dialogs.h"

#include "engine/render/render_device.h"
#include "engine/system/modal.h"

namespace {

int ShowBox(const std::string& text, const char* caption, UINT style)
{
    g_RenderDevice.ShowGDISurface();
    return ShowMessageBox(g_RenderDevice.Window(), text, caption, style);
}

} // namespace

void ShowErrorBox(const std::string& text)
{
    ShowBox(text, "Error!", MB_OK | MB_ICONERROR);
}

void ShowWarningBox(const std::string& text)
{
    ShowBox(text, "Warning!", MB_OK | MB_ICONWARNING);
}

bool AskYesNo(const std::string& question)
{
    // The second button, No, is preselected, and a result other than IDYES counts as no.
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

std::optional<TChosenFile> ChooseFile(const TFileDialog& dialog)
{
    g_RenderDevice.ShowGDISurface();
    TFileDialog owned = dialog;
    owned.owner = g_RenderDevice.Window();
    return ShowFileDialog(owned);
}
