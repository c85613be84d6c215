/*
 * Simulates a sea on one square patch that repeats around the camera. Update moves the timed
 * parameters first, then the drift and the waves that use them, and finally writes the vertices
 * along with bounds_ and largestShift_. TilingAround hands out the bounds and the drift for
 * drawing. Commands change parameters gradually through timedValues_; OnPlayStart remembers those
 * values and OnPlayStop puts them back.
 */
#include "scene/nodes/water/ocean.h"

#include "engine/base/text.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "scene/scene.h"

struct TNode_Ocean::TpenaPowValueContainer : TValueContainer {
    using Node = TNode_Ocean;
    TpenaPowValueContainer()
        : TValueContainer({
              {"Cubemap", "Textures", kField<&Node::Cubemap>},
              {"foam", "Textures", kField<&Node::foam>},
              {"Water_color", "Colors", kField<&Node::Water_color>},
              {"Env_color", "Colors", kField<&Node::Env_color>},
              {"Height", "Wave properties", kField<&Node::Height>},
              {"scale", "Wave properties", kField<&Node::scale>},
              {"Chopy", "Wave properties", kField<&Node::Chopy>},
              {"deltaX", "Wave properties", kField<&Node::deltaX>},
              {"deltaZ", "Wave properties", kField<&Node::deltaZ>},
              {"OffsetY", "Wave properties", kField<&Node::OffsetY>},
              {"refPow", "Wave properties", kField<&Node::refPow>},
              {"penaPow", "Wave properties", kField<&Node::penaPow>},
          })
    {
    }
};

constinit const TNode_Desc TNode_Ocean_Desc({
    .typeName = "Ocean",
    .category = "Enviroment",
    .menuName = "Ocean",
    .guiStem = "Ocean",
    .dialogName = "IDD_Ocean",
    .canCopy = false,
    .make = MakeNode<TNode_Ocean>,
    .values = ValueContainerOf<TNode_Ocean::TpenaPowValueContainer>,
});

namespace {

constexpr int kCells = TWaveSpectrum::kCells;
constexpr float kLength = TWaveSpectrum::kLength;
/// As in Ocean.fx.
constexpr float kRimDistance = 400;
constexpr float kSunAzimuth = 70;

/// The same shift of the pattern in 0..kLength, however long the step was.
float WrapDrift(float drift)
{
    if (drift >= 0 && drift <= kLength)
        return drift;
    // A NaN fails the test above and arrives here too. It must become 0, since drift_ feeds into
    // its own next value and would never recover.
    const float rest = std::isfinite(drift) ? std::fmod(drift, kLength) : 0;
    // fmod keeps the sign: a drift of -2.25 patches leaves -0.25, which becomes 0.75.
    return rest < 0 ? rest + kLength : rest;
}

} // namespace

void TNode_Ocean::Init()
{
    InitWater(RenderLayer::Ground, kCells);
    // A step of no time, which fills the vertex buffer and bounds_ before anything is drawn.
    Update(0);
}

void TNode_Ocean::ReloadResources()
{
    surfaceTexture_ = g_TextureManager.Load(foam.name, foam.folder);
    TWaterNode::ReloadResources();
}

void TNode_Ocean::Update(float dt)
{
    UpdateRipples(dt, {});
    if (IsScenePlaying())
        for (TTimedValue& timed : timedValues_)
            timed.change.Advance(timed.value, dt);
    // Moving the pattern by a whole patch changes nothing to see, so wrapping is invisible and
    // keeps the tiles near the camera.
    drift_ = {WrapDrift(drift_.x + dt * deltaX), WrapDrift(drift_.y + dt * deltaZ)};
    waves_.UpdateWaves(dt, Height, Chopy);
    WritePatch();
}

void TNode_Ocean::WritePatch()
{
    const auto vertices = g_VertexPool.LockVertexBuffer<TLitVertex>(Patch().VertexSlot());
    // bounds_ and largestShift_ keep their values, which still describe the vertices written last.
    if (!vertices)
        return;
    const float repeats = IsShaded() ? 0.09375f : 0.9375f;
    bounds_ = TBoundBox::Between({}, {kLength, 0, kLength});
    largestShift_ = 0;
    auto vertex = vertices.begin();
    for (int i = 0; i <= kCells; ++i) {
        for (int j = 0; j <= kCells; ++j) {
            const auto [position, normal] = waves_.PointAt(i, j);
            *vertex++ = {position, normal, VertexColor(), Vec2{float(i), float(j)} * repeats};
            bounds_.Include(position);
            // The sideways distance from the vertex's resting place on the grid. Height is left
            // out, as this serves to find which cells can reach a given spot on the plane.
            const Vec3 shift = position - Vec3{float(i), 0, float(j)} * TWaveSpectrum::kCellLength;
            largestShift_ = std::max({largestShift_, std::abs(shift.x), std::abs(shift.z)});
        }
    }
}

TWaterTiling TNode_Ocean::TilingAround(float centreX, float centreZ) const
{
    // Puts the middle of tile (0, 0) on a multiple of the patch length. For a centre at 2.6
    // lengths the tile starts at 1.5 and ends at 2.5, before the drift is added.
    const auto start = [](float centre) { return std::trunc(centre / kLength) * kLength - kLength / 2; };
    return {.length = kLength,
            .origin = Vec2{start(centreX), start(centreZ)} + drift_,
            .level = OffsetY,
            .scale = scale,
            .bounds = bounds_,
            .rimDistance = kRimDistance};
}

void TNode_Ocean::RenderReflection() const
{
    Mirror()->Render(OffsetY, OffsetY, 0);
}

void TNode_Ocean::RenderShaded() const
{
    const TEffectRef effect = g_EffectManager.Find("Ocean");
    g_EffectManager.SetVector(effect, "waterColor", Water_color.xyz());
    g_EffectManager.SetVector(effect, "waterColor2", Env_color.xyz());
    g_EffectManager.SetFloat(effect, "refPow", refPow);
    g_EffectManager.SetFloat(effect, "penaPow", penaPow);
    DrawShaded(effect, "Ocean", kSunAzimuth);
}

void TNode_Ocean::OnPlayStart()
{
    for (TTimedValue& timed : timedValues_) {
        timed.beforePlay = timed.value;
        // The value may have been edited since the last play, so the change is given the current
        // one.
        timed.change.Hold(timed.value);
    }
}

void TNode_Ocean::OnPlayStop()
{
    for (TTimedValue& timed : timedValues_)
        timed.value = timed.beforePlay;
}

void TNode_Ocean::Command(std::string_view verb, TCommandParams params)
{
    const auto isMeant = [&](const TTimedValue& timed) { return EqualsNoCase(timed.verb, verb); };
    // The number of values that the verb moves is also the index of the seconds. "setWave" with
    // 0.5, 2, 0.3 and 10 takes Height, scale and Chopy to the first three over 10 seconds.
    const auto count = size_t(std::ranges::count_if(timedValues_, isMeant));
    if (count == 0)
        return TNode::Command(verb, params);
    // The seconds are needed as well, so "setDir" takes at least three parameters. With fewer, no
    // value starts to change.
    if (params.size() <= count)
        return;
    auto target = params.begin();
    // Parameters are handed out in the order of timedValues_, so reordering that array changes
    // what a command means: "setRefl" gives penaPow first, then refPow.
    for (TTimedValue& timed : timedValues_)
        if (isMeant(timed))
            timed.change.Begin(timed.value, ParseFloat(*target++), ParseFloat(params[count]));
}
