#pragma once

#include "scene/nodes/model/model.h"
#include "tests/support/scene/scene_test.h"

/// Bakes "block.emd": a red unit cube on the last of 55 bones, with the helper point "top". Each of its
/// graphs moves it from its place by 4 units a second: "right.eap" by the bone, "up.eap" by the vertices. The
/// link "Turn" of "right.eap" blends in one second to a rest 2 units to the left, and half a second into
/// either graph an event activates "target".
class TModelTest : public TSceneTest {
public:
    static constexpr uint32_t kRed = 0xFF0000, kBackground = 0x0000FF;

    static void SetUpTestSuite();
    static TNode_Model& AddBlock(std::string_view name, Vec3 position, std::string_view graph = "");
    /// The colour that the frame shows at a point of the world.
    static uint32_t ColorAt(const TImage& frame, Vec3 point);
};
