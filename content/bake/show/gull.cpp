/*
 * Models a gull as a body and two wings, paints them into one atlas and hangs the shape on five
 * bones. Glide and Flap are functions from a clip's phase to a wing pose, which the clip writer
 * samples for each bone. Both begin and end in the pose kGliding, and that is what lets the
 * animation go from either clip to either without a jerk.
 */
#include "content/bake/show/gull.h"

#include "content/bake/show/atlas.h"
#include "content/bake/show/finishes.h"

namespace {

// Larger than life, to be seen from across the island.
constexpr float kShoulder = 0.07f, kWrist = 0.5f, kWingTip = 1.15f;

TPatches Body()
{
    const TPaint plumage = [](const TSpot& spot) {
        return TFinish{Linear(spot.position.x > 0.39f ? 0xE8B030 : 0xF8F8F4)};
    };
    const auto centre = [](float t) { return Vec3{0.48f - 0.86f * t, 0.03f * Bell(t - 0.15f, 0.15f), 0}; };
    // The first factor closes the beak to a point: it is 0 at the tip and reaches 1 a twelfth of
    // the way along.
    const auto radius = [](float t) {
        return Saturate(t * 12) * (0.012f + 0.04f * Bell(t - 0.18f, 0.08f) + 0.088f * Bell(t - 0.52f, 0.28f));
    };
    const TPatch tail =
        Face({-0.25f, 0, -0.04f}, {-0.25f, 0, 0.04f}, {-0.5f, 0, 0.11f}, {-0.5f, 0, -0.11f}, plumage);
    return {{Limb(centre, radius, 6, 12, plumage), tail, Reversed(tail, plumage)}};
}

TPatches Wing(float side)
{
    const auto point = [side](float u, float v) {
        // Runs from 0 at the root to 1 at the tip. The left wing takes u backwards, because
        // mirroring in z would otherwise turn its surface to face the other way. The hand begins
        // at 0.42, which puts it at z = 0.03 + 0.42 * 1.12 = 0.50, in line with the bone at
        // kWrist.
        const float out = side > 0 ? 1 - u : u, hand = Saturate((out - 0.42f) / 0.58f);
        const float lead = 0.14f + 0.16f * std::min(out, 0.42f) - 0.3f * std::pow(hand, 1.5f);
        // From 0.27 at the root and along the arm down to 6% of that, about 0.016, at the tip.
        const float chord = 0.27f * (1 - 0.94f * std::pow(hand, 2.0f));
        return Vec3{lead - chord * v, 0.04f + 0.1f * chord * std::sin(kPi * v),
                    side * Lerp(0.03f, kWingTip, out)};
    };
    const auto feathers = [](uint32_t color) {
        return [color](const TSpot& spot) {
            const Vec3 wing = Linear(spot.uv.y > 0.88f ? 0xF8F8F4 : color);
            return TFinish{Lerp(wing, Linear(0x202024), SmoothStep(0.86f, 0.94f, std::abs(spot.position.z)))};
        };
    };
    const TPatch upper = {point, 7, 2, feathers(0xB4B8C0)};
    // The underside is the same surface turned over, in a paler paint.
    return {{upper, Reversed(upper, feathers(0xF0F0F0))}};
}

/// Radians: the wings' two joints upwards, and the whole bird's roll.
struct TWingPose {
    float arm, hand, bank;
};

constexpr TWingPose kGliding = {0.24f, -0.4f, 0.22f};

TWingPose Glide(float phase)
{
    // One whole sine, so phases 0 and 1 both give kGliding.
    const float sway = std::sin(2 * kPi * phase);
    return {kGliding.arm + 0.05f * sway, kGliding.hand - 0.04f * sway, kGliding.bank + 0.14f * sway};
}

/// Four beats that grow out of the glide and die away into it.
TWingPose Flap(float phase)
{
    // Effort is 0 at phases 0 and 1 and full from 0.14 to 0.86, so the beats swell and fade inside
    // the clip.
    const float beat = 8 * kPi * phase, effort = SmoothStep(0.5f, 0.36f, std::abs(phase - 0.5f));
    // The hand trails the arm by 1.3 radians of the beat, which makes the wing bend instead of
    // swinging as a board.
    return {kGliding.arm + effort * (0.58f * std::sin(beat) - 0.08f),
            kGliding.hand + effort * (0.48f * std::sin(beat - 1.3f) + 0.15f), kGliding.bank};
}

} // namespace

TProp WriteGull(const TBakeOutput& output)
{
    TPatches patches = Body();
    patches += Wing(1);
    patches += Wing(-1);
    const TAtlas atlas(patches, 128, 128);

    TPropFiles files(output, "gull");
    TMeshBuilder mesh;
    const int body = mesh.AddBone("body", -1, {});
    const int leftArm = mesh.AddBone("left arm", body, {0, 0.04f, kShoulder});
    const int leftHand = mesh.AddBone("left hand", leftArm, {0, 0.04f, kWrist});
    const int rightArm = mesh.AddBone("right arm", body, {0, 0.04f, -kShoulder});
    const int rightHand = mesh.AddBone("right hand", rightArm, {0, 0.04f, -kWrist});
    const auto weigh = [&](Vec3 position) {
        // The three weights add up to 1. None is negative, because the wing's has reached 1 at
        // 0.2, before the hand's starts at 0.35. At the wrist, arm and hand take half each.
        const float out = std::abs(position.z), wing = SmoothStep(0.1f, 0.2f, out);
        const float hand = SmoothStep(kWrist - 0.15f, kWrist + 0.15f, out);
        const bool left = position.z > 0;
        return std::vector<TInfluence>{
            {body, 1 - wing}, {left ? leftArm : rightArm, wing - hand}, {left ? leftHand : rightHand, hand}};
    };
    mesh.Add(atlas.Shape().Skinned(weigh), mesh.AddMaterial(files.WriteOpaque(atlas.PictureInEvenLight())));

    const auto clip = [&](const char* suffix, int length, int step, TWingPose (*poseAt)(float)) {
        return files.WriteClip(suffix, mesh.EncodeBoneClip(length, step, [&](int bone, float phase) {
            const TWingPose pose = poseAt(phase);
            const float lift = bone == leftArm || bone == rightArm ? pose.arm : pose.hand;
            // The same lift needs opposite signs on the two sides, as the wings mirror each other
            // in z. The body takes only the bank.
            return RotationX(bone == body ? pose.bank : bone == leftArm || bone == leftHand ? -lift : lift);
        }));
    };
    // A beat of the flap is a quarter of 2000, or 12.5 steps of 40. The glide sways just once, so
    // steps of 200 are enough for it.
    const int glide = clip("_glide.esa", 3600, 200, Glide), flap = clip("_flap.esa", 2000, 40, Flap);
    // Each clip leads back to Whim, which has no clip of its own and links to both, so a clip may
    // also follow itself.
    const std::vector<TAnimLink> toWhim = {{.target = "Whim"}};
    return files.WriteMesh(mesh, {{.name = "Glide",
                                   .sequence = glide,
                                   .looped = false,
                                   .defLink = 0,
                                   .links = toWhim,
                                   .position = {0.3f, 0.35f}},
                                  {.name = "Flap",
                                   .sequence = flap,
                                   .looped = false,
                                   .defLink = 0,
                                   .links = toWhim,
                                   .position = {0.3f, 0.65f}},
                                  {.name = "Whim",
                                   .defLink = 0,
                                   .logicNode = true,
                                   .rndLinkMove = true,
                                   .links = {{.target = "Flap"}, {.target = "Glide"}}}});
}
