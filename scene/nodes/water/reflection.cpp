/*
 * Keeps the owner in the group kReflectedGeometry from Init until Release; TWaterMirror::Render
 * walks that group, so membership alone is what puts a model or a terrain into the mirror image.
 */
#include "scene/nodes/water/reflection.h"

#include "scene/nodes/water/water_mirror.h"
#include "scene/scene.h"

constinit const TNode_GFX_Desc TNode_GFX_Reflection_Desc({
    .name = "Reflection",
    .guiStem = "GFX_Reflection",
    .parentTypes = {"Model", "Terrain", "ParticaleEmmiter", "ParticaleBoxEmmiter", "ParticaleModelEmmiter",
                    "ParticaleModelBoxEmmiter", "BillBoards"},
    .make = MakeGFX<TNode_GFX_Reflection>,
});

void TNode_GFX_Reflection::Init(TNode* owner)
{
    TNode_GFX::Init(owner);
    AddNodeToGroup(*Owner, kReflectedGeometry);
}

void TNode_GFX_Reflection::Release()
{
    RemoveNodeFromGroup(*Owner, kReflectedGeometry);
}
