#pragma once

#include "scene/nodes/terrain/terrain.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/scene/scene_test.h"

/// A white ambient light, textures of one colour, and a camera that looks down on the origin from the south.
class TTerrainTest : public TSceneTest {
protected:
    using TCellAt = std::function<TLandCell(Vec2 xz)>;

    void SetUp() override;

    static std::string Element(const std::string& name, const std::string& children);
    static std::string Materials(std::initializer_list<const char*> fileNames);
    /// A square grid.
    static std::string Ground(float size, int points, const TCellAt& cellAt);
    /// The node "ground": 20 x 20 in cells of 2, in the materials red, green and white, and without haze.
    static TNode_Terra& LoadTerrain(const TCellAt& cellAt, const std::string& more = "");
    /// A grass layer for that terrain with `intensity` at one point.
    static std::string Layer(TGridPoint point, int intensity);

    /// In fractions of the screen.
    static Vec2 OnScreen(Vec3 point);
    /// A frame after an update, without the markers.
    static TImage Draw();
    static testing::AssertionResult Shows(const TImage& frame, Vec3 point, uint32_t rgb, int tolerance = 10);
};

/// A flat terrain "ground" and a user at the editor's panels.
class TTerrainEditorTest : public TTerrainTest {
protected:
    void SetUp() override;

    TNode_Terra* terrain_ = nullptr;
    TGuiDriver gui_;
};
