/*
 * Translates between slider positions and spawn settings through one table of control names,
 * fields and scales. HandleEditorPanel turns a moved slider into a value and keeps ranges in
 * order, and OnEditorChange does the reverse. The point and box emitters share all of it, as
 * Control picks the prefix of the right panel.
 */
#include "scene/nodes/particles/model_emitter.h"
#include "scene/panel.h"

#include <algorithm>

namespace {

using TSetting = float TSpawnSettings::*;

/// A slider whose position p stands for the value `least` + p x `step`.
struct TSlider {
    const char* name;
    TSetting field;
    float least, step;
    /// The other end of a range, which the value may not pass.
    TSetting atMost = nullptr, atLeast = nullptr;
};

// With TMSP_SL at position 4 the interval is 0.1 + 4 x 0.05 = 0.3 seconds. Its least value keeps
// it above zero, where the particle system would emit nothing.
constexpr TSlider kSliders[] = {
    {"TMSP_SL", &TSpawnSettings::TimeToSpawn, 0.1f, 0.05f},
    {"MINCONE_SL", &TSpawnSettings::SpawnMinConus, 0, 1, &TSpawnSettings::SpawnMaxConus},
    {"MAXCONE_SL", &TSpawnSettings::SpawnMaxConus, 0, 1, nullptr, &TSpawnSettings::SpawnMinConus},
    {"ISZ_SL", &TSpawnSettings::InitSize, 0.1f, 0.25f},
    {"FSZ_SL", &TSpawnSettings::FinalSize, 0.1f, 0.25f},
    {"MnSP_SL", &TSpawnSettings::MinSpeed, 0.1f, 0.15f},
    {"MxSP_SL", &TSpawnSettings::MaxSpeed, 0.1f, 0.15f},
    {"MnLf_SL", &TSpawnSettings::MinTimeLife, 0.1f, 0.1f, &TSpawnSettings::MaxTimeLife},
    {"MxLf_SL", &TSpawnSettings::MaxTimeLife, 0.1f, 0.1f, nullptr, &TSpawnSettings::MinTimeLife},
    {"GRAV_SL", &TSpawnSettings::Gravity, 0, 0.2f},
};

} // namespace

TControlName TNode_ParticaleModelEmmiter::Control(std::string_view name) const
{
    return {IsBox() ? "IDPRMDB_" : "IDPRMD_", name};
}

void TNode_ParticaleModelEmmiter::ShowEditorDialog(bool show)
{
    ShowPanel(show);
    if (!show)
        return;
    // Positions 0 to 40 stand for 1 to 41 particles per burst. The cone sliders need 180 because
    // one step is one degree.
    g_GUIManager.SetScrollRangeByName(Control("SPNM_SL"), 40);
    g_GUIManager.SetScrollRangeByName(Control("MINCONE_SL"), 180);
    g_GUIManager.SetScrollRangeByName(Control("MAXCONE_SL"), 180);
    OnEditorChange();
    ShowGroupNames(Control("MDName"), "Model", ModelName);
}

void TNode_ParticaleModelEmmiter::HandleEditorPanel()
{
    for (const TSlider& slider : kSliders) {
        float& value = Spawn.*slider.field;
        // A successful read leaves position x step in the value, without the least value. When
        // nothing was read the rest must be skipped, or the least value would be added again on
        // each pass.
        if (!ReadSlider(Control(slider.name), value, slider.step))
            continue;
        value += slider.least;
        // If the cone's maximum is 30, dragging its minimum to 45 stores 30. The other end of the
        // range is not pushed along.
        if (slider.atMost)
            value = std::min(value, Spawn.*slider.atMost);
        if (slider.atLeast)
            value = std::max(value, Spawn.*slider.atLeast);
    }
    // Read into a local float because NumPerSpawn is an integer. Adding 1 makes the lowest
    // position mean one particle.
    if (float position = 0; ReadSlider(Control("SPNM_SL"), position, 1))
        Spawn.NumPerSpawn = TruncToInt(position + 1);

    const TControlName list = Control("MDName");
    if (g_GUIManager.WasCommand(list, GuiEvent::ItemChosen) ||
        g_GUIManager.WasCommand(list, GuiEvent::SelectionChanged))
        ModelName = Cut(SelectedItemText(list), kMaxText);
}

void TNode_ParticaleModelEmmiter::OnEditorChange()
{
    const auto show = [&](const char* slider, double position) {
        g_GUIManager.SetScrollPosByName(Control(slider), TruncToInt(position));
    };
    for (const TSlider& slider : kSliders)
        show(slider.name, double(Spawn.*slider.field - slider.least) * (1 / slider.step));
    show("SPNM_SL", Spawn.NumPerSpawn - 1.0);
}
