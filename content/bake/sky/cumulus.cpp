/*
 * Builds a heap cloud as a coarse lattice of distances and gathers light along view rays through
 * it. The constructor piles up balls, merges them into the lattice and fixes the cloud's own
 * frame. Trace turns a ray into that frame, clips it to the cloud's box and marches: Outline gives
 * the coarse distance, Density carves billows out of it, and DepthTowardsLight marches again
 * towards the light. Positions are kilometres, while steps and depths are counted in billow sizes.
 */
#include "content/bake/sky/cumulus.h"

#include "content/bake/kit/daylight.h"

namespace {

// Powers of two, because TVolume::Sample wraps positions with bit masks.
constexpr int kCellsX = 64, kCellsY = 32, kCellsZ = 32;
constexpr int kBillowCells = 64;
constexpr float kFray = 0.85f;      ///< how deep the billows cut, in billow sizes
constexpr float kExtinction = 9.0f; ///< per billow size

/// The distance to the nearest of a repeating lattice of random sites, `period` of them along each axis.
float SiteDistance(Vec3 point, int period)
{
    float nearest = 3;
    for (int neighbour = 0; neighbour < 27; ++neighbour) {
        const int x = int(point.x) + neighbour % 3 - 1, y = int(point.y) + neighbour / 3 % 3 - 1,
                  z = int(point.z) + neighbour / 9 - 1;
        // The mask wraps cells onto the period, itself a power of two: with 4, cell -1 becomes 3.
        // Without it the billows would show a seam where they repeat.
        const int site = ((x & (period - 1)) * period + (y & (period - 1))) * period + (z & (period - 1));
        const Vec3 offset =
            Vec3{float(x) + Hash(site, 0), float(y) + Hash(site, 1), float(z) + Hash(site, 2)} - point;
        nearest = std::min(nearest, Dot(offset, offset));
    }
    return std::sqrt(nearest);
}

/// Round bumps with sharp creases between them, about -0.4..0.4, the largest one unit across.
float Billow(Vec3 point)
{
    // Filled on the first call and shared by all clouds. 64 cells hold 4 sites at a spacing of 16
    // and 8 at a spacing of 8, whole periods of both, so the volume tiles.
    static const TVolume billows(kBillowCells, kBillowCells, kBillowCells, [](Vec3 cell) {
        return 0.72f * SiteDistance(cell / 16, 4) + 0.36f * SiteDistance(cell / 8, 8) - 0.56f;
    });
    const float fine = billows.Sample(Vec3{point.z, point.x, point.y} * 61);
    return billows.Sample(point * 16) + 0.42f * fine + 0.17f * billows.Sample(point * 173);
}

/// Centres and radii: towers of shrinking balls, the tallest near the middle.
std::vector<Vec4> PileBalls(const TCloudPlace& place, int seed)
{
    TDice dice(seed);
    std::vector<Vec4> balls;
    for (int tower = 0; tower < 44; ++tower) {
        const float across = dice.Between(-1, 1);
        const float envelope = Bell(across, 0.7f) * (0.75f + 0.7f * Noise(Vec2{across * 3, 0.5f}, seed));
        const float top = place.height * Saturate(0.12f + envelope * dice.Between(0.4f, 1.1f));
        float radius = std::min(0.04f * place.height + top * 0.33f, 0.08f * place.width);
        Vec3 centre = {across * 0.42f * place.width, 0.25f * radius,
                       dice.Between(-0.19f, 0.19f) * place.width * (1.2f - std::abs(across))};
        // The body runs before the test, so even the lowest tower leaves one ball. The shrinking
        // radius ends the loop even if the top is never reached.
        do {
            balls.push_back(ToVec4(centre, radius));
            centre += Vec3{dice.Between(-0.5f, 0.9f), 0.7f, dice.Between(-0.4f, 0.4f)} * radius;
            radius *= 0.9f;
        } while (centre.y + radius < top && radius > 0.05f * place.height);
    }
    return balls;
}

TVolume OutlineOf(const std::vector<Vec4>& balls, Vec3 low, Vec3 high, float rounding)
{
    // One less than the counts, so that the outermost samples lie on the box's faces. Outline maps
    // points back in the same way.
    const Vec3 cell = (high - low) * Vec3{1.0f / (kCellsX - 1), 1.0f / (kCellsY - 1), 1.0f / (kCellsZ - 1)};
    return TVolume(kCellsX, kCellsY, kCellsZ, [&](Vec3 index) {
        const Vec3 point = low + index * cell;
        float distance = 1000;
        for (const Vec4& ball : balls) {
            const float toBall = Length(point - ball.xyz()) - ball.w;
            // A smooth minimum: where two distances are equal the overlap is 1 and the result
            // drops by a quarter of the rounding, which fills the crease between balls. From a
            // difference of one rounding upwards it is the plain minimum.
            const float overlap = Saturate(1 - std::abs(distance - toBall) / rounding);
            distance = std::min(distance, toBall) - Square(overlap) * rounding / 4;
        }
        return distance;
    });
}

/// How much a droplet scatters at an angle, relative to scattering evenly.
float Phase(float cosine, float forwardness)
{
    // The Henyey-Greenstein function. With a forwardness of 0.7 it gives about 18.9 straight ahead
    // and 0.1 straight back.
    const float spread = 1 + Square(forwardness) - 2 * forwardness * cosine;
    return (1 - Square(forwardness)) / (spread * std::sqrt(spread));
}

} // namespace

float TVolume::Sample(Vec3 point) const
{
    constexpr float kPositive = 1024; // lets a cast round downwards
    // The sizes in use, 32 and 64, divide 1024, so the shift leaves the wrapped cell unchanged.
    point += {kPositive, kPositive, kPositive};
    const int x = int(point.x), y = int(point.y), z = int(point.z);
    const Vec3 inside = point - Vec3{float(x), float(y), float(z)};
    const auto along = [&](int row, int slice) {
        const float* values =
            &values_[(size_t(slice & (sizeZ_ - 1)) * size_t(sizeY_) + size_t(row & (sizeY_ - 1))) *
                     size_t(sizeX_)];
        return Lerp(values[x & (sizeX_ - 1)], values[(x + 1) & (sizeX_ - 1)], inside.x);
    };
    return Lerp(Lerp(along(y, z), along(y + 1, z), inside.y),
                Lerp(along(y, z + 1), along(y + 1, z + 1), inside.y), inside.z);
}

// Members are initialised in the order of their declaration, and this relies on it: ToLocal reads
// forward_, and the outline needs the box and the billow size.
TCumulus::TCumulus(const TCloudPlace& place, Vec3 toLight, int seed)
    : forward_(Bearing(place.azimuth, 0)), viewer_{0, -place.base, -place.distance},
      toLight_(ToLocal(toLight)), low_{-0.6f * place.width, -0.2f * place.height, -0.34f * place.width},
      high_{0.6f * place.width, 1.3f * place.height, 0.34f * place.width}, height_(place.height),
      billowSize_(0.15f * std::sqrt(place.height * place.width)),
      outline_(OutlineOf(PileBalls(place, seed), low_, high_, 0.3f * billowSize_))
{
}

Vec3 TCumulus::ToLocal(Vec3 direction) const
{
    return {direction.x * forward_.z - direction.z * forward_.x, direction.y, Dot(direction, forward_)};
}

/// The distance to the unfrayed cloud, negative inside.
float TCumulus::Outline(Vec3 point) const
{
    // Points outside the box read its nearest face instead of wrapping. On the last cell the
    // wrapped neighbour has a weight of zero.
    const Vec3 offset = point - low_, size = high_ - low_;
    const Vec3 cell = {Saturate(offset.x / size.x) * (kCellsX - 1),
                       Saturate(offset.y / size.y) * (kCellsY - 1),
                       Saturate(offset.z / size.z) * (kCellsZ - 1)};
    // Cuts the pile flat at y = 0: a point 0.1 below the base counts as 0.25 outside, whatever the
    // balls say.
    return std::max(outline_.Sample(cell), -2.5f * point.y);
}

float TCumulus::Density(Vec3 point, float outline) const
{
    const float depth = -outline / billowSize_;
    // Billows reach down to about -0.4, so they add nothing this far out, and their three reads
    // are spared.
    if (depth < -kFray * 0.5f)
        return 0;
    // Crisp where it boils upwards, ragged along the base.
    const float risen = Saturate(point.y / (1.1f * billowSize_));
    // The offset follows the cloud's bearing, so that clouds in different directions don't show
    // the same billows.
    const Vec3 combed = point / billowSize_ + forward_ * 9;
    const float solid = Saturate((depth - kFray * Billow(combed)) / Lerp(0.7f, 0.14f, risen));
    return solid * Lerp(0.35f, 1.0f, risen);
}

float TCumulus::DepthTowardsLight(Vec3 point) const
{
    float depth = 0;
    // Steps grow with distance, as near detail matters most. These three cover 0.73 billow sizes
    // with the full density; the two after them use the bare outline, which is cheaper, and reach
    // 3.43.
    for (const float step : {0.08f, 0.2f, 0.45f}) {
        const Vec3 middle = point + toLight_ * (step / 2 * billowSize_);
        depth += step * Density(middle, Outline(middle));
        point += toLight_ * (step * billowSize_);
    }
    for (const float step : {0.9f, 1.8f}) {
        depth += step * Saturate(-2 * Outline(point + toLight_ * (step / 2 * billowSize_)) / billowSize_);
        point += toLight_ * (step * billowSize_);
    }
    return depth * kExtinction;
}

TCloudSample TCumulus::Trace(Vec3 direction, float jitter) const
{
    const Vec3 ray = ToLocal(direction);
    float enter = 0, leave = 1000;
    for (int axis = 0; axis < 3 && enter < leave; ++axis) {
        const float a = (low_[axis] - viewer_[axis]) / ray[axis],
                    b = (high_[axis] - viewer_[axis]) / ray[axis];
        // Starting from zero drops whatever lies behind the viewer. The ray is inside the box from
        // the last entry to the first exit.
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter >= leave)
        return {};

    // Light that has been scattered more often gets deeper and forgets its direction.
    const float cosine = Dot(ray, toLight_);
    const float once = 0.45f + 0.2f * Phase(cosine, 0.7f), often = 0.32f + 0.12f * Phase(cosine, 0.35f);
    constexpr float kStep = 0.055f;
    TCloudSample sample;
    for (float t = enter; t < leave && sample.cover < 0.97f; t += kStep * billowSize_) {
        const Vec3 point = viewer_ + ray * (t + jitter * kStep * billowSize_);
        const float outline = Outline(point), density = Density(point, outline);
        if (density <= 0) {
            // Jumps over clear air by whole steps, which keeps the jitter's spacing. At 1.425
            // billow sizes out, clear is 0.7 and the jump 12 steps, plus the loop's own. Clamping
            // at zero matters: a negative jump could cancel the loop's step and never end.
            const float clear = (outline / billowSize_ - kFray * 0.5f) * 0.7f;
            t += std::floor(std::max(clear, 0.0f) / kStep) * kStep * billowSize_;
            continue;
        }
        // Front to back: a step takes its share of what still shows through. At full density that
        // is 39%, so about 8 steps reach the limit of 0.97.
        const float weight = (1 - sample.cover) * (1 - std::exp(-density * kExtinction * kStep));
        const float depth = DepthTowardsLight(point);
        const float exposed = Saturate(0.8f + 1.6f * outline / billowSize_); // less in the creases
        const float aloft = 0.55f + 0.9f * Saturate(point.y / height_);
        // Light scattered once dies quickly with depth, light scattered often slowly: at a depth
        // of 5 they keep 0.7% and 37%.
        sample.lit += weight * aloft * (once * std::exp(-depth) + often * exposed * std::exp(-0.2f * depth));
        sample.ambient += weight * (0.5f + 0.4f * point.y / height_ + 0.5f * exposed);
        sample.cover += weight;
    }
    // The march stops at 0.97, which has to count as fully opaque.
    sample.cover = Saturate(sample.cover / 0.97f);
    return sample;
}
