/*
 * Declares a water node whose surface keeps its shape once built, so that a time step advances
 * nothing but the ripples.
 */
#pragma once

#include "scene/node_desc.h"
#include "scene/nodes/water/water_node.h"

/// Calm water: a plane at height 0 with ripples. See docs/nodes/water.md.
class TNode_FlatOcean : public TWaterNode {
public:
    struct TiOctavesValueContainer;

    const TNode_Desc* GetDesc() const override { return &TNode_FlatOcean_Desc; }
    void Init() override;
    void Update(float dt) override { UpdateRipples(dt, Ripples); }
    TWaterTiling Tiling() const override;

    Vec4 Water_color{0.07f, 0.57f, 0.86f, 1};
    bool Transparency = false;
    float Power = 1;
    float freshnelK = 1;
    float bump_scale = 1;
    TRippleSettings Ripples;

private:
    // Writes vertices into the pool and changes no member, hence const. Init is the place to call
    // it.
    void BuildPatch() const;
    void RenderReflection() const override;
    void RenderShaded() const override;
};
