// The two registries. They are constant data, so nothing depends on the order of static initialisation.
#include "scene/node_desc.h"

namespace {

const TNode_Desc* const kNodeTypes[] = {
    &TNode_BillBoards_Desc,
    &TNode_Model_Desc,
    &TNode_SaverController_Desc,
    &TNode_AmbientLight_Desc,
    &TNode_DirectionLight_Desc,
    &TNode_PointLight_Desc,
    &TNode_SkyBox_Desc,
    &TNode_Sun_Desc,
    &TNode_ParticaleBoxEmmiter_Desc,
    &TNode_ParticaleEmmiter_Desc,
    &TNode_ParticaleModelBoxEmmiter_Desc,
    &TNode_ParticaleModelEmmiter_Desc,
    &TNode_Terra_Desc,
    &TNode_FlatOcean_Desc,
    &TNode_Ocean_Desc,
    &TNode_Track_Desc,
    &TNode_CameraTrack_Desc,
    &TNode_StaticCamera_Desc,
    &TNode_DualTriger_Desc,
    &TNode_Triger_Desc,
    &TNode_Music_Desc,
    &TNode_Sound_Desc,
    &TNode_Fade_Desc,
    &TNode_PostEff_Glow_Desc,
};

const TNode_GFX_Desc* const kGFXTypes[] = {
    &TNode_GFX_Attach_Desc,      &TNode_GFX_PerPixelLighting_Desc, &TNode_GFX_PL_Flare_Desc,
    &TNode_GFX_GlobalTerra_Desc, &TNode_GFX_TerraDecal_Desc,       &TNode_GFX_TerraGrass_Desc,
    &TNode_GFX_OceanProj_Desc,   &TNode_GFX_Reflection_Desc,       &TNode_GFX_Track_Desc,
};

} // namespace

constinit const std::span<const TNode_Desc* const> g_NodeDescs = kNodeTypes;
constinit const std::span<const TNode_GFX_Desc* const> g_GFXDescs = kGFXTypes;
