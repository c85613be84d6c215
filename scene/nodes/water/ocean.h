#pragma once

#include "scene/camera.h"
#include "scene/node_desc.h"
#include "scene/nodes/water/water_node.h"
#include "scene/nodes/water/wave_spectrum.h"
#include "scene/timed_change.h"

/// The open sea, with simulated waves. Obeys "setWave", "setDir" and "setRefl". See docs/nodes/water.md.
class TNode_Ocean : public TWaterNode {
public:
    struct TpenaPowValueContainer;

    const TNode_Desc* GetDesc() const override { return &TNode_Ocean_Desc; }
    void Init() override;
    void ReloadResources() override;
    void Update(float dt) override;
    void OnPlayStart() override;
    void OnPlayStop() override;
    void Command(std::string_view verb, TCommandParams params) override;

    TWaterTiling Tiling() const override { return TilingAround(g_CameraX, g_CameraZ); }
    /// The same sea with its tile (0, 0) near that point.
    TWaterTiling TilingAround(float centreX, float centreZ) const;
    /// How far the waves have moved any vertex along x or z, before scaling.
    float LargestShift() const { return largestShift_; }

    TFileParam foam{"water.ifl", kWaterTextureFolder};
    Vec4 Water_color{11 / 255.0f, 26 / 255.0f, 25 / 255.0f, 1};
    Vec4 Env_color{107 / 255.0f, 134 / 255.0f, 159 / 255.0f, 1};
    float Height = 0.25f;
    float scale = 1;
    float Chopy = 0.4f;
    float deltaX = -3;
    float deltaZ = 0;
    float OffsetY = 0;
    float refPow = 1;
    float penaPow = 0.15f;

private:
    /// A parameter that a command moves during play. A verb's values are its first parameters, in this order,
    /// and the seconds follow them.
    struct TTimedValue {
        std::string_view verb;
        float& value;
        float beforePlay = value;
        TTimedChange change{value};
    };

    void WritePatch();
    void RenderReflection() const override;
    void RenderShaded() const override;

    TWaveSpectrum waves_;
    /// Along x and z, within one patch.
    Vec2 drift_;
    TBoundBox bounds_;
    float largestShift_ = 0;
    std::array<TTimedValue, 7> timedValues_{{{"setWave", Height},
                                             {"setWave", scale},
                                             {"setWave", Chopy},
                                             {"setDir", deltaX},
                                             {"setDir", deltaZ},
                                             {"setRefl", penaPow},
                                             {"setRefl", refPow}}};
};
