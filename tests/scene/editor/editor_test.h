#pragma once

#include "scene/gizmo.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/scene/scene_test.h"

/// The built-in editor in its real windows, driven frame by frame. The camera looks at the origin from
/// (-6, 6, -10), and the mode is Move.
class TEditorTest : public TSceneTest {
protected:
    void SetUp() override;

    /// Clicks the type's button and gives the new node.
    TNode& Create(std::string_view type);
    /// Picks a type from the selected node's list of modificators.
    void ChooseGFX(std::string_view type);
    static TNode& AddModel(std::string_view name, Vec3 position);
    static std::vector<std::string> NodeNames();

    /// Where a point of the world is on the screen.
    static Vec2 Project(Vec3 point);
    /// The unit in which the selected node's manipulator is measured.
    static float HandleSize();
    /// A point of the selected node's handle.
    static Vec3 OnHandle(Vec3 axis);

    TGuiDriver gui;
};
