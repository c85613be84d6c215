#include "scene/panel.h"

#include "engine/render/render_device.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "scene/scene.h"

std::string NumberText(float value, int decimals)
{
    return Format("%4.*f", decimals, value);
}

void ShowNumber(std::string_view editBox, float value, int decimals)
{
    g_GUIManager.SetTextByName(editBox, NumberText(value, decimals));
}

float ReadNumber(std::string_view editBox, float fallback)
{
    return ParseFloat(g_GUIManager.GetTextByName(editBox), fallback);
}

bool ReadSlider(std::string_view slider, float& value, float step)
{
    if (!g_GUIManager.WasCommand(slider, GuiEvent::ValueChanged))
        return false;
    value = float(g_GUIManager.GetScrollPosByName(slider)) * step;
    return true;
}

void ShowSlider(std::string_view slider, float position)
{
    // A value that came from the slider must not come back one step lower through rounding.
    g_GUIManager.SetScrollPosByName(slider, TruncToInt(position + 0.001f));
}

bool ToggleOnClick(std::string_view control, bool& value)
{
    if (!g_GUIManager.WasClicked(control))
        return false;
    value = !value;
    return true;
}

void PickColorOnDoubleClick(std::string_view swatch, float& red, float& green, float& blue)
{
    if (g_GUIManager.WasCommand(swatch, GuiEvent::DoubleClick))
        g_GUIManager.OpenColorPicker(&red, &green, &blue);
}

void ShowSwatch(std::string_view swatch, Vec3 color)
{
    g_GUIManager.SetColorByName(swatch, PackColor(ToVec4(color, 1)));
}

void ReadColorControls(std::string_view prefix, float& red, float& green, float& blue)
{
    ReadSlider(TControlName(prefix, "R"), red);
    ReadSlider(TControlName(prefix, "G"), green);
    ReadSlider(TControlName(prefix, "B"), blue);
    PickColorOnDoubleClick(TControlName(prefix, "CLR"), red, green, blue);
}

void ShowColorControls(std::string_view prefix, Vec3 color)
{
    ShowSlider(TControlName(prefix, "R"), color.x * 100);
    ShowSlider(TControlName(prefix, "G"), color.y * 100);
    ShowSlider(TControlName(prefix, "B"), color.z * 100);
    ShowSwatch(TControlName(prefix, "CLR"), color);
}

void ShowGroupNames(std::string_view list, std::string_view group, std::string_view selected,
                    const TNode* except)
{
    int selectedIndex = -1;
    g_GUIManager.ClearItemsByName(list);
    for (const TNode* node : FindNodeGroup(group)) {
        if (node == except)
            continue;
        if (node->Name == selected)
            selectedIndex = g_GUIManager.GetItemCountByName(list);
        g_GUIManager.AddItemByName(list, node->Name);
    }
    g_GUIManager.SetSelectedByName(list, selectedIndex);
}

const std::string& SelectedItemText(std::string_view list)
{
    return g_GUIManager.GetItemTextByName(list, g_GUIManager.GetSelectedByName(list));
}

std::optional<std::string> ChooseNameInStartFolder(TFileDialog dialog, std::string_view what)
{
    dialog.insideOnly = true;
    const auto chosen = ChooseFile(dialog);
    if (!chosen)
        return std::nullopt;
    // Only the name is kept, and it is looked for in the start folder: one of that name elsewhere would be
    // another file.
    if (!EqualsNoCase('\\' + chosen->folder, dialog.startFolder)) {
        ShowErrorBox(chosen->path + "\n\nThis " + std::string(what) + " is taken by its name from " +
                     std::string(DropFirstChar(dialog.startFolder)) + ": choose one there.");
        return std::nullopt;
    }
    return chosen->name;
}

std::optional<std::string> ChooseTexture(std::string_view title, std::string_view startFolder,
                                         std::string_view defaultExtension)
{
    return ChooseNameInStartFolder({.title = std::string(title),
                                    .startFolder = std::string(startFolder),
                                    .filters = {{"Textures (*.*)"}},
                                    .initialName = "*.*",
                                    .defaultExtension = std::string(defaultExtension)},
                                   "texture");
}

bool WasShortcutPressed(int key)
{
    return g_Input.KeyPressed(key) && !g_Input.KeyHeld(DIK_LCONTROL) && !g_GUIManager.IsEditingText();
}

bool IsPickingInView(const TSceneItem& item, const TEditorMouse& mouse)
{
    const bool down = mouse.press == PressPhase::Began || mouse.press == PressPhase::Held;
    return item.Selected && down && !g_GUIManager.WasAnyCommand() &&
           !(item.Gizmo && item.Gizmo->IsDragging()) && !g_GUIManager.IsMouseOver(mouse.cursor);
}

bool HoldsPress(const TSceneItem& item)
{
    return g_Input.HoldsPress(TInput::kLeftButton, &item);
}

bool TPointPicker::Offer(Vec3 point, float radius)
{
    const Vec4 clip = TransformHomogeneous(point, g_RenderDevice.GetViewProjection());
    const Vec2 cursorInClip = Vec2{2 * cursor_.x - 1, 1 - 2 * cursor_.y} * clip.w;
    if (!(clip.z > 0 && clip.z < nearestDepth_ && std::abs(cursorInClip.x - clip.x) < radius &&
          std::abs(cursorInClip.y - clip.y) < radius))
        return false;
    nearestDepth_ = clip.z;
    return true;
}
