#include "engine/base/overloaded.h"
#include "engine/render/render_device.h"
#include "gui/widgets/containers.h"
#include "scene/panel.h"
#include "scene/value_container.h"

namespace {

constexpr float kRowPitch = 30;

void AddControl(std::string_view rollout, std::string_view name, TGuiRect rect, const TValueField& type)
{
    const auto editBox = [&](InputMode mode) {
        g_GUIManager.AddEditBox(rollout, name, rect);
        g_GUIManager.SetTextByName(name, "0");
        g_GUIManager.SetInputModeByName(name, mode);
    };
    std::visit(Overloaded{
                   [&](bool*) { g_GUIManager.AddCheckBox(rollout, name, rect); },
                   [&](int*) { editBox(InputMode::UnsignedInteger); },
                   [&](float*) { editBox(InputMode::SignedDecimal); },
                   [&](std::string*) { editBox(InputMode::Text); },
                   [&](Vec4*) {
                       g_GUIManager.AddStatic(rollout, name, rect);
                       g_GUIManager.SetImageShownByName(name, true);
                   },
                   [&](TFileParam*) {
                       g_GUIManager.AddButton(rollout, name, rect);
                       g_GUIManager.SetTextCentredByName(name, true);
                   },
               },
               type);
}

void ChooseParamFile(TFileParam& file)
{
    if (const auto chosen = ChooseFile(OpenDialogUnder("\\Data\\", file.pattern))) {
        file.name = chosen->name;
        file.folder = chosen->folder;
    }
}

} // namespace

void TValueContainer::BuildRollout(std::string_view dialogName)
{
    if (dialogName.empty())
        return;
    const std::string dialog(dialogName);
    int widgetCount = 0;
    const auto nextWidget = [&] { return Format("rollout_widget_%s%i", dialog.c_str(), widgetCount++); };

    controls_.resize(params_.size());
    std::string_view group;
    for (size_t first = 0; first < params_.size(); ++first) {
        if (params_[first].group == group)
            continue;
        group = params_[first].group;
        const std::string rollout = Format("rollout_%s%i", dialog.c_str(), int(first));
        g_GUIManager.AddRollout(dialog, rollout,
                                GuiPixels(0, 0, 240, float(params_.size()) * kRowPitch + 40));
        g_GUIManager.SetTextByName(rollout, group);

        float top = 0;
        for (size_t i = first; i < params_.size(); ++i) {
            if (params_[i].group != group)
                continue;
            const std::string label = nextWidget();
            g_GUIManager.AddStatic(rollout, label, GuiPixels(5, top + 4, 140, 26));
            g_GUIManager.SetTextByName(label, params_[i].name);
            controls_[i] = nextWidget();
            AddControl(rollout, controls_[i], GuiPixels(145, top, 130, 26), params_[i].field.type);
            top += kRowPitch;
        }
        g_GUIManager.SetHeightByName(rollout, GuiY(top + 25));
    }
    if (auto* panel = dynamic_cast<GUI_RolloutCollector*>(g_GUIManager.FindByName(dialog)))
        panel->CollapseToFit();
}

void TValueContainer::UpdateGui(TNode& node) const
{
    for (size_t i = 0; i < controls_.size(); ++i) {
        const std::string& control = controls_[i];
        std::visit(Overloaded{
                       [&](bool* value) { g_GUIManager.SetValueByName(control, *value); },
                       [&](int* value) { g_GUIManager.SetTextByName(control, Format("%i", *value)); },
                       [&](float* value) { ShowNumber(control, *value, 4); },
                       [&](std::string* value) { g_GUIManager.SetTextByName(control, *value); },
                       [&](Vec4* color) { g_GUIManager.SetColorByName(control, PackColor(*color)); },
                       [&](TFileParam* file) { g_GUIManager.SetTextByName(control, file->name); },
                   },
                   params_[i].field.in(node));
    }
}

void TValueContainer::ReadGui(TNode& node) const
{
    for (size_t i = 0; i < controls_.size(); ++i) {
        const std::string& control = controls_[i];
        const bool entered = g_GUIManager.WasCommand(control, GuiEvent::Enter);
        const bool clicked = g_GUIManager.WasCommand(control, GuiEvent::Click);
        std::visit(Overloaded{
                       [&](bool* value) {
                           if (clicked)
                               g_GUIManager.SetValueByName(control, *value = !*value);
                       },
                       [&](int* value) {
                           if (entered)
                               *value = ParseCInt(g_GUIManager.GetTextByName(control));
                       },
                       [&](float* value) {
                           if (entered)
                               *value = ReadNumber(control);
                       },
                       [&](std::string* value) {
                           if (entered)
                               *value = Cut(g_GUIManager.GetTextByName(control), kMaxText);
                       },
                       [&](Vec4* color) {
                           PickColorOnDoubleClick(control, color->x, color->y, color->z);
                           g_GUIManager.SetColorByName(control, PackColor(*color));
                       },
                       [&](TFileParam* file) {
                           if (!clicked)
                               return;
                           ChooseParamFile(*file);
                           g_GUIManager.SetTextByName(control, file->name);
                           node.ReloadResources();
                       },
                   },
                   params_[i].field.in(node));
    }
}
