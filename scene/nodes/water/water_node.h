#pragma once

#include "scene/nodes/water/water_mirror.h"
#include "scene/nodes/water/water_patch.h"
#include "scene/nodes/water/wave_map.h"
#include "scene/value_container.h"

#include <optional>

inline constexpr char kWaterTextureFolder[] = "Data/Textures/Water2/";

/// What the two oceans share: a patch that is tiled round the camera and, on devices with vertex shader 2.0,
/// the ripples, the sky and the mirror image that its effect shades it with.
class TWaterNode : public TNode {
public:
    void Release() override;
    void ReloadResources() override;
    void Render() override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;

    const TWaterPatch& Patch() const { return *patch_; }
    virtual TWaterTiling Tiling() const = 0;
    /// Empty without vertex shader 2.0.
    const std::optional<TWaterMirror>& Mirror() const { return mirror_; }

    /// The sky that the water mirrors.
    TFileParam Cubemap{"none"};

protected:
    /// The part of Init that comes before the class fills its patch.
    void InitWater(int layer, int cells);
    bool IsShaded() const { return waveMap_.has_value(); }
    /// Without an effect, the vertices tint the texture.
    uint32_t VertexColor() const { return IsShaded() ? 0xFFFFFFFF : 0xFFAAAAFF; }
    void UpdateRipples(float dt, const TRippleSettings& settings);
    /// Draws the tiles after the class has set its own parameters. The glitter lies towards a point 5 degrees
    /// above the horizon and `sunAzimuth` degrees from +z towards +x.
    void DrawShaded(TEffectRef effect, const char* technique, float sunAzimuth) const;

    /// The surface without shaders; with them, the effect's texture stage 3.
    TResourceRef surfaceTexture_;

private:
    virtual void RenderReflection() const = 0;
    virtual void RenderShaded() const = 0;

    std::optional<TWaterPatch> patch_;
    std::optional<TWaveMap> waveMap_;
    std::optional<TWaterMirror> mirror_;
    TResourceRef cubeMap_;
};
