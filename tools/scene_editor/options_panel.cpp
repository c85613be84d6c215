/*
 * Runs the options window on a working copy of the video settings, taken when the window opens.
 * Mode and full screen change only that copy until Apply, while brightness goes to the device at
 * once, so the copy still holds the old value for Back to restore. Each frame the controls are
 * handled before Back and Apply, which then act on up-to-date choices. Opening and handling never
 * share a frame.
 */
#include "tools/scene_editor/options_panel.h"

#include "engine/base/text.h"
#include "engine/render/render_device.h"
#include "gui/gui_manager.h"

namespace {

constexpr std::string_view kWindow = "IDD_Options";
constexpr std::string_view kResolution = "IDO_Resolution";
constexpr std::string_view kFullScreen = "IDO_Fullscreen";

/// A button that steps the slider beside it.
struct TSliderRow {
    std::string_view button, slider;
    int step;
};
constexpr TSliderRow kBrightness{"IDO_Brightness", "IDO_TrBright", 15};
constexpr TSliderRow kVolumes[] = {{"IDO_Sound", "IDO_TrSound", 10}, {"IDO_Music", "IDO_TrMusic", 10}};
// The slider counts from 0, so its positions are brightness values less kMinBrightness.
constexpr int kBrightnessRange = kMaxBrightness - kMinBrightness;

/// 1 for a click or the Right arrow on the button, -1 for a right click or the Left arrow, else 0.
int StepOf(std::string_view button)
{
    const auto was = [&](GuiEvent event) { return g_GUIManager.WasCommand(button, event); };
    // The bools act as 0 or 1, so a forward and a backward command together would cancel out.
    return int(was(GuiEvent::Click) || was(GuiEvent::Right)) -
           int(was(GuiEvent::RightClick) || was(GuiEvent::Left));
}

/// True when the slider was moved in this frame.
bool HandleRow(const TSliderRow& row)
{
    // After a drag the focus goes to the row's button, where the arrow keys step the slider.
    if (g_GUIManager.WasCommand(row.slider, GuiEvent::ValueChanged)) {
        g_GUIManager.SetFocusByName(row.button, true);
        return true;
    }
    // A left arrow on the brightness button gives -1 * 15, moving the slider from 40 to 25.
    const int step = StepOf(row.button) * row.step;
    if (step != 0)
        g_GUIManager.SetScrollPosByName(row.slider, g_GUIManager.GetScrollPosByName(row.slider) + step);
    return step != 0;
}

int SliderBrightness()
{
    // Read back from the slider instead of computed from the step, so a drag and a step take the
    // same way.
    return g_GUIManager.GetScrollPosByName(kBrightness.slider) + kMinBrightness;
}

void SetBrightness(int brightness)
{
    g_RenderDevice.Settings.brightness = brightness;
    g_RenderDevice.ApplyBrightness();
}

} // namespace

bool TOptionsPanel::OnGUIEvents()
{
    if (!open_) {
        if (g_GUIManager.WasClicked("IDCP_Options"))
            Open();
        return false;
    }
    HandleControls();
    if (g_GUIManager.WasClicked("IDO_Back")) {
        // Nothing in this class writes the copy's brightness after opening, so this is the value
        // from before any dragging.
        SetBrightness(chosen_.brightness);
        Close();
    }
    // True only if Apply was clicked and the mode differs; the caller then has to reset the
    // device.
    return g_GUIManager.WasClicked("IDO_Apply") && Apply();
}

void TOptionsPanel::Open()
{
    open_ = true;
    chosen_ = g_RenderDevice.Settings;
    // Centres the window at 0.5 across and 0.55 down: a width of 0.4 puts its left edge at 0.5 -
    // 0.2 = 0.3.
    g_GUIManager.SetXByName(kWindow, 0.5f - g_GUIManager.GetWidthByName(kWindow) / 2);
    g_GUIManager.SetYByName(kWindow, 0.55f - g_GUIManager.GetHeightByName(kWindow) / 2);
    g_GUIManager.SetActiveByName(kWindow, true);
    g_GUIManager.SetVisibleByName(kWindow, true);
    g_GUIManager.FocusFirstByName(kWindow);
    g_GUIManager.SetScrollRangeByName(kBrightness.slider, kBrightnessRange);
    // A stored brightness below the minimum would give a negative position, so it is shown as 0.
    // The copy itself is not raised, and Back restores it as it was.
    g_GUIManager.SetScrollPosByName(kBrightness.slider,
                                    std::max(chosen_.brightness, kMinBrightness) - kMinBrightness);
}

void TOptionsPanel::Close()
{
    open_ = false;
    g_GUIManager.SetVisibleByName(kWindow, false);
}

void TOptionsPanel::HandleControls()
{
    if (const int step = StepOf(kResolution); step > 0)
        g_RenderDevice.NextDisplayMode(chosen_);
    else if (step < 0)
        g_RenderDevice.PrevDisplayMode(chosen_);
    // With only two states, a step in either direction toggles.
    if (StepOf(kFullScreen) != 0)
        chosen_.windowed = !chosen_.windowed;
    if (HandleRow(kBrightness))
        SetBrightness(SliderBrightness());
    for (const TSliderRow& row : kVolumes)
        HandleRow(row);
}

bool TOptionsPanel::Apply()
{
    TVideoSettings& current = g_RenderDevice.Settings;
    // Compared before the settings are overwritten. Brightness is left out, as it needs no device
    // reset.
    const bool newMode = chosen_.mode.width != current.mode.width ||
                         chosen_.mode.height != current.mode.height ||
                         chosen_.BitCount() != current.BitCount() || chosen_.windowed != current.windowed;
    if (newMode)
        current = chosen_;
    // Must follow the assignment above, which brings back the brightness from when the window
    // opened. If that was 100 and the slider now stands for 130, this line makes it 130 again.
    SetBrightness(SliderBrightness());
    Close();
    return newMode;
}

void TOptionsPanel::Refresh() const
{
    // While the window is closed the copy may be out of date, so nothing is shown from it.
    if (!open_)
        return;
    g_GUIManager.SetTextByName(kResolution, Format("Resolution      %ix%ix%i", chosen_.mode.width,
                                                   chosen_.mode.height, chosen_.BitCount()));
    g_GUIManager.SetTextByName(kFullScreen,
                               chosen_.windowed ? "Fullscreen       Off" : "Fullscreen       On");
}
