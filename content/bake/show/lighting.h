#pragma once

#include "content/bake/show/canvas.h"

/// A light that casts no shadows.
struct TLamp {
    Vec3 position;
    Vec3 light; ///< at a distance of one metre
};

/// The light of a scene. Colours are what a white surface that faces them gives back.
struct TLightRig {
    Vec3 toKey; ///< the sun or the moon
    Vec3 key;
    Vec3 zenith, horizonTowards, horizonAway;
    Vec3 bounce; ///< from below
    std::vector<TLamp> lamps = {};
};

/// How far towards one distant light the scenery reaches.
class TShadowMap {
public:
    TShadowMap() = default;
    TShadowMap(const std::vector<const TCanvas*>& scenery, Vec3 toLight, float texelSize);

    /// 1 where the light falls on `point`, 0 in the shadow.
    float Exposure(Vec3 point) const;
    Vec3 ToLight() const { return toLight_; }

private:
    /// Column, row and height.
    Vec3 Project(Vec3 point) const;
    void DrawTriangle(Vec3 a, Vec3 b, Vec3 c);

    Vec3 toLight_, right_, up_;
    Vec2 corner_;
    int width_ = 0, height_ = 0;
    std::vector<float> heights_;
};

/// A rig shining on scenery that shades itself.
class TLighting {
public:
    /// `grain` is the smallest thing that casts a shadow, in metres.
    TLighting(TLightRig rig, const std::vector<const TCanvas*>& scenery, float grain);

    /// The screen colour of a texel.
    Vec3 Shade(const TTexel& texel) const;
    float KeyExposure(Vec3 point) const;

private:
    Vec3 SkyLight(const TTexel& texel) const;

    TLightRig rig_;
    float grain_;
    std::vector<TShadowMap> key_, sky_;
};
