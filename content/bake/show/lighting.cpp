/*
 * Works out the light that is baked into a texel. TLighting draws the scenery into shadow maps,
 * four towards the key light and 24 towards the sky, and Shade sums key, sky, bounce and lamps
 * with their help. A map holds, on a grid square to its light, how far towards the light the
 * nearest surface reaches. The scenery is read only during construction; after that the maps are
 * just looked up.
 */
#include "content/bake/show/lighting.h"

#include "content/bake/kit/parallel.h"
#include "engine/base/geometry.h"

namespace {

constexpr int kKeySamples = 4, kSkySamples = 24;
constexpr float kKeySpread = 0.007f; ///< radians: it softens long shadows
constexpr float kSkyCoarseness = 3;
constexpr float kGoldenAngle = 137.508f;
constexpr float kUnlit = -1e9f;

float Cross(Vec3 from, Vec3 to, float x, float y)
{
    return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
}

} // namespace

// right_ is divided by the texel size and up_ takes the scale over from it, so x and y come out in
// texels and z in the stage's units. toLight has to be of length 1 and not vertical, or these axes
// lose their scale or vanish.
TShadowMap::TShadowMap(const std::vector<const TCanvas*>& scenery, Vec3 toLight, float texelSize)
    : toLight_(toLight), right_(Normalize(CrossProduct({0, 1, 0}, toLight)) / texelSize),
      up_(CrossProduct(toLight, right_))
{
    // Project takes corner_ off, so the box has to be measured before corner_ is set.
    const Vec3 first = Project(scenery[0]->At(0, 0).position);
    TBoundBox box = TBoundBox::Between(first, first);
    for (const TCanvas* canvas : scenery)
        for (int y = 0; y < canvas->Height() + 8; y += 8)
            for (int x = 0; x < canvas->Width() + 8; x += 8)
                box.Include(Project(canvas->At(x, y).position));
    constexpr float kMargin = 8;
    corner_ = {box.minX - kMargin, box.minY - kMargin};
    width_ = int(box.Size().x + 2 * kMargin);
    height_ = int(box.Size().y + 2 * kMargin);
    heights_.assign(size_t(width_) * size_t(height_), kUnlit);

    constexpr int kStride = 2;
    for (const TCanvas* canvas : scenery) {
        const auto at = [&](int x, int y) { return Project(canvas->At(x, y).position); };
        for (int y = 0; y < canvas->Height() - 1; y += kStride) {
            for (int x = 0; x < canvas->Width() - 1; x += kStride) {
                const Vec3 a = at(x, y), c = at(x + kStride, y + kStride);
                DrawTriangle(a, at(x + kStride, y), c);
                DrawTriangle(a, c, at(x, y + kStride));
            }
        }
    }
}

Vec3 TShadowMap::Project(Vec3 point) const
{
    return {Dot(point, right_) - corner_.x, Dot(point, up_) - corner_.y, Dot(point, toLight_)};
}

void TShadowMap::DrawTriangle(Vec3 a, Vec3 b, Vec3 c)
{
    const int left = std::max(int(std::min({a.x, b.x, c.x})) + 1, 0);
    const int right = std::min(int(std::max({a.x, b.x, c.x})), width_ - 1);
    const int top = std::max(int(std::min({a.y, b.y, c.y})) + 1, 0);
    const int bottom = std::min(int(std::max({a.y, b.y, c.y})), height_ - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // The corners' shares in this cell. Dividing by the whole area cancels its sign, so
            // either winding works; an edge-on triangle divides by 0 and fails the tests below.
            const Vec3 shares = Vec3{Cross(b, c, float(x), float(y)), Cross(c, a, float(x), float(y)),
                                     Cross(a, b, float(x), float(y))} /
                                Cross(a, b, c.x, c.y);
            float& height = heights_[size_t(y) * size_t(width_) + size_t(x)];
            if (shares.x >= 0 && shares.y >= 0 && shares.z >= 0)
                height = std::max(height, Dot(shares, {a.z, b.z, c.z}));
        }
    }
}

float TShadowMap::Exposure(Vec3 point) const
{
    const Vec3 at = Project(point);
    const int x = int(at.x), y = int(at.y);
    if (x < 0 || y < 0 || x + 1 >= width_ || y + 1 >= height_)
        return 1;
    // The heights are compared first and the answers blended, which softens a shadow's edge: with
    // one row lit, the next dark and the point a quarter of the way between, the result is 0.75.
    const auto row = [&](int index) {
        const float* heights = &heights_[size_t(index) * size_t(width_) + size_t(x)];
        return Lerp(float(heights[0] <= at.z), float(heights[1] <= at.z), at.x - float(x));
    };
    return Lerp(row(y), row(y + 1), at.y - float(y));
}

TLighting::TLighting(TLightRig rig, const std::vector<const TCanvas*>& scenery, float grain)
    : rig_(std::move(rig)), grain_(grain), key_(kKeySamples), sky_(kSkySamples)
{
    // An index fills only its own slot in a vector sized beforehand, so the threads need no lock.
    ParallelFor(kKeySamples + kSkySamples, [&](int i) {
        if (i < kKeySamples) {
            const Vec3 aside = Bearing(90 * float(i), i % 2 ? 35 : -35) * kKeySpread;
            key_[size_t(i)] = TShadowMap(scenery, Normalize(rig_.toKey + aside), grain);
        } else {
            // A spiral that gives each sample an equal share of the sky.
            const float turn = float(i - kKeySamples), rise = (turn + 0.5f) / kSkySamples;
            const Vec3 toSky = Bearing(turn * kGoldenAngle, std::asin(rise) * kRadToDeg);
            sky_[size_t(i - kKeySamples)] = TShadowMap(scenery, toSky, grain * kSkyCoarseness);
        }
    });
}

float TLighting::KeyExposure(Vec3 point) const
{
    float sum = 0;
    for (const TShadowMap& map : key_)
        sum += map.Exposure(point);
    return sum / kKeySamples;
}

Vec3 TLighting::SkyLight(const TTexel& texel) const
{
    // Lifted by 1.3 cells of the coarse sky maps, or the surface would shade itself.
    const Vec3 lifted = texel.position + texel.normal * (1.3f * grain_ * kSkyCoarseness);
    Vec3 sum;
    // `facing` starts above 0, because a surface that looks straight down meets no sky sample and
    // would divide 0 by 0.
    float open = 0, facing = 1e-3f;
    for (const TShadowMap& map : sky_) {
        const Vec3 toSky = map.ToLight();
        const float cosine = Dot(texel.normal, toSky);
        if (cosine <= 0)
            continue;
        const Vec3 horizon =
            Lerp(rig_.horizonAway, rig_.horizonTowards, SmoothStep(-0.3f, 1, Dot(toSky, rig_.toKey)));
        const float share = cosine * map.Exposure(lifted);
        sum += Lerp(horizon, rig_.zenith, SmoothStep(0, 0.7f, toSky.y)) * share;
        open += share;
        facing += cosine;
    }
    // What hides the sky gives some light back, and a nook gets less from below too.
    const float below = 0.5f - 0.5f * texel.normal.y, openness = open / facing;
    // An open white sky over level ground has to give 1: the 24 cosines average 0.5 and add up to
    // 12, and 12 * 2 / 24 = 1.
    return sum * (2.0f / kSkySamples) +
           rig_.bounce * (below * (0.45f + 0.55f * openness) + 0.3f * (1 - openness));
}

Vec3 TLighting::Shade(const TTexel& texel) const
{
    const TFinish& finish = texel.finish;
    const float cosine = Dot(texel.normal, rig_.toKey);
    // Fuzz lets light creep past the edge of the shade: at a cosine of 0 a plain finish catches
    // nothing and a fully fuzzy one 0.25.
    const float caught = Lerp(Saturate(cosine), Saturate(1.3f * cosine + 0.25f), finish.fuzz);
    Vec3 light = SkyLight(texel);
    if (caught > 0)
        light += rig_.key * (caught * KeyExposure(texel.position + texel.normal * (1.6f * grain_)));
    for (const TLamp& lamp : rig_.lamps) {
        const Vec3 toLamp = lamp.position - texel.position;
        // Lamps are not tested for shadows, so one may sit inside its own lantern. The 0.5 caps
        // the light close by at twice the lamp's own.
        const float facing = Saturate(0.12f + 0.88f * Dot(texel.normal, Normalize(toLamp)));
        light += lamp.light * (facing / (Dot(toLamp, toLamp) + 0.5f));
    }
    return Develop(finish.albedo * light + finish.glow);
}
