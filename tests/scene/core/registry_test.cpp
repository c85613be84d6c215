/*
 * Compares the global tables of node and sub-node types with written-out lists, and creates the
 * types by name to check that tables and factories agree. The order of the tables is part of the
 * expected text, so adding, moving or renaming a type means changing these lists.
 */
#include "tests/support/scene/scene_test.h"

namespace {

using Registry = TSceneTest;

} // namespace

// Stored scenes depend on the names and on which parts of the transform a type keeps.
TEST_F(Registry, EachTypeHasItsPlaceAndItsTraits)
{
    std::string types;
    for (const TNode_Desc* desc : g_NodeDescs) {
        // One letter per trait: C can be copied, P drawn in play, X position, S scale, R rotation.
        // Terrain:PXSR thus has all but copying, and Glow: has none.
        types += std::string(desc->GetTypeName()) + ":" + (desc->CanCopy() ? "C" : "") +
                 (desc->IsDrawnInPlay() ? "P" : "") + (desc->HasPosition() ? "X" : "") +
                 (desc->HasScale() ? "S" : "") + (desc->HasRotation() ? "R" : "") + " ";
        const TNodePtr node = CreateNode(desc->GetTypeName());
        EXPECT_EQ(node->GetDesc(), desc);
        // CloneNode must return null for exactly the types that cannot be copied.
        EXPECT_EQ(CloneNode(*node) != nullptr, desc->CanCopy()) << desc->GetTypeName();
    }
    EXPECT_EQ(
        types,
        "BillBoards:PX Model:CPXS SaverController:P AmbientLight:X DirectionLight:CX PointLight:CX "
        "SkyBox:CP Sun:CPX ParticaleBoxEmmiter:CPXS ParticaleEmmiter:CPX "
        "ParticaleModelBoxEmmiter:CPXS ParticaleModelEmmiter:CPX Terrain:PXSR FlatOcean:P Ocean:P "
        "Track:CX CameraTrack:C StaticCamera:CXR DualTriger:C Triger:CX Music:C Sound:CX Fade:P Glow: ");
}

TEST_F(Registry, SubNodesGoOnlyOnTheirOwnParents)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Model", "Attach DynamicLghting Reflection Track "},
        {"PointLight", "Attach PtL Flare Track "},
        {"Terrain", "GlobalShadow Decals Grass Reflection "},
        {"Ocean", "ProjTexture "},
        {"StaticCamera", "Attach "},
        {"BillBoards", "Attach Reflection Track "},
        {"ParticaleModelBoxEmmiter", "Attach Reflection Track "},
        {"Sound", ""},
    };
    for (const auto& [type, expected] : cases) {
        TNode& node = Add(type);
        std::string carried;
        // CreateGFX returns null where the parent may not carry the sub-node, so the string lists
        // the accepted ones in table order.
        for (const TNode_GFX_Desc* desc : g_GFXDescs)
            if (const TNode_GFX* gfx = CreateGFX(desc->GetName(), node))
                carried += std::string(gfx->GetDesc()->GetName()) + " ";
        EXPECT_EQ(carried, expected) << type;
    }
}
