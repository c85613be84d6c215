// What the nodes' editor panels and mouse hooks have in common. Controls are named as in their layout files.
#pragma once

#include "engine/base/math.h"
#include "engine/base/text.h"
#include "gui/control_name.h"
#include "gui/gui_manager.h"
#include "gui/system_dialogs.h"
#include "scene/gizmo.h"
#include "scene/node.h"

#include <initializer_list>

/// The text in which ShowNumber shows the value.
std::string NumberText(float value, int decimals = 3);
void ShowNumber(std::string_view editBox, float value, int decimals = 3);
/// `fallback` when the text is no number.
float ReadNumber(std::string_view editBox, float fallback = 0);

/// When the slider was moved in this frame, `value` becomes its position times `step`.
bool ReadSlider(std::string_view slider, float& value, float step = 0.01f);
/// Puts the slider at the integer part of `position`.
void ShowSlider(std::string_view slider, float position);

/// Flips `value` when the control was clicked in this frame.
bool ToggleOnClick(std::string_view control, bool& value);

/// The three floats follow the colour picker until it closes.
void PickColorOnDoubleClick(std::string_view swatch, float& red, float& green, float& blue);
void ShowSwatch(std::string_view swatch, Vec3 color);

/// The usual colour controls: the sliders `prefix` + "R", "G" and "B" and the swatch `prefix` + "CLR".
void ReadColorControls(std::string_view prefix, float& red, float& green, float& blue);
void ShowColorControls(std::string_view prefix, Vec3 color);

/// Refills a list or combo box with the names in a node group, but for `except`, and selects `selected`.
void ShowGroupNames(std::string_view list, std::string_view group, std::string_view selected,
                    const TNode* except = nullptr);
/// Empty when nothing is selected.
const std::string& SelectedItemText(std::string_view list);

/// The name of a file in the dialog's start folder; one chosen in another folder is refused with a message
/// that calls it a `what`.
std::optional<std::string> ChooseNameInStartFolder(TFileDialog dialog, std::string_view what);
/// The name of a texture file in `startFolder`; one chosen in another folder is refused with a message.
std::optional<std::string> ChooseTexture(std::string_view title = "SelectTexture",
                                         std::string_view startFolder = "\\Data\\Textures\\",
                                         std::string_view defaultExtension = ".*");

/// Whether the key went down in this frame as a shortcut: not while text is being typed, and not with Ctrl,
/// whose combinations are the editor's own.
bool WasShortcutPressed(int key);

/// Whether the item's own press is down in the 3D view itself: not over the GUI and not on the manipulator.
bool IsPickingInView(const TSceneItem& item, const TEditorMouse& mouse);
/// Whether the item's own press is still down, for a tool that goes on acting outside OnEditorMouse. False
/// once the press has been taken away, as by a flight, play or a modal window.
bool HoldsPress(const TSceneItem& item);

/// Finds which of several points in the world is the nearest one under the cursor.
class TPointPicker {
public:
    explicit TPointPicker(Vec2 cursor) : cursor_(cursor) {}

    /// True when the cursor is within `radius` (in clip space) of `point`, and that is the nearest so far.
    bool Offer(Vec3 point, float radius = 1);

private:
    Vec2 cursor_;
    float nearestDepth_ = 500000;
};
