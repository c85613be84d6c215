/*
 * Makes paints: closures that turn a spot on a patch into a finish of albedo, relief, glow and
 * fuzz. The colour passed in is made linear once, when the paint is built, and captured. Joints
 * and boards are laid out in the patch's metres, so they keep their size on patches large and
 * small, while stains follow the spot's position.
 */
#include "content/bake/show/finishes.h"

namespace {

struct TBrick {
    float joint; ///< metres to the nearest one
    float tag;   ///< a random fraction of its own
    float down;  ///< 0 at its top, 1 at its bottom
};

TBrick BrickAt(Vec2 metres, Vec2 size)
{
    // Courses count down the patch. With stones 0.4 m high, a spot 1 m down is in course 2 with a
    // fraction of 0.5, so the nearest level joint is 0.5 * 0.4 = 0.2 m away.
    const int course = int(std::floor(metres.y / size.y));
    // Neighbouring courses end up 0.2 to 0.8 of a brick apart, whatever the hash gives, so their
    // upright joints never line up.
    const float along = metres.x / size.x + 0.5f * float(course) + 0.3f * Hash(course);
    const float down = Fraction(metres.y / size.y);
    return {
        std::min((0.5f - std::abs(Fraction(along) - 0.5f)) * size.x, (0.5f - std::abs(down - 0.5f)) * size.y),
        Hash(int(std::floor(along)), course), down};
}

/// Blotches, and the streaks that rain leaves.
Vec3 Stained(Vec3 albedo, Vec3 position)
{
    // Scaling y by 0.16 against 2.6 sideways draws the noise out about 16 times longer in height
    // than in width.
    const float streaks = Fractal(position * Vec3{2.6f, 0.16f, 2.6f}, 3, 1),
                blotches = Fractal(position * 0.7f, 3, 2);
    return Lerp(albedo, albedo * Vec3{0.62f, 0.55f, 0.44f},
                0.6f * SmoothStep(-0.1f, 0.9f, streaks + 0.6f * blotches));
}

} // namespace

TFinish Mix(const TFinish& a, const TFinish& b, float t)
{
    return {Lerp(a.albedo, b.albedo, t), Lerp(a.relief, b.relief, t), Lerp(a.glow, b.glow, t),
            Lerp(a.fuzz, b.fuzz, t)};
}

TPaint Plain(uint32_t color)
{
    return [albedo = Linear(color)](const TSpot&) { return TFinish{albedo}; };
}

TPaint Weathered(uint32_t color)
{
    return
        [albedo = Linear(color)](const TSpot& spot) { return TFinish{Stained(albedo, spot.position * 2)}; };
}

TPaint Limewash(uint32_t color)
{
    return [albedo = Linear(color)](const TSpot& spot) {
        const TBrick stone = BrickAt(spot.Metres(), {0.8f, 0.4f});
        const float face = SmoothStep(0, 0.05f, stone.joint);
        return TFinish{Stained(albedo, spot.position) * (0.84f + 0.1f * face + 0.06f * stone.tag),
                       0.005f * face + 0.008f * stone.tag + 0.006f * Noise(spot.position * 5)};
    };
}

TPaint Masonry(uint32_t color)
{
    return [albedo = Linear(color)](const TSpot& spot) {
        // Scaled twice as much down as across, which makes the stones wider than high. The border
        // is therefore in scaled units, not in metres.
        const TCell stone = CellAt({spot.Metres().x * 1.7f, spot.Metres().y * 3.4f});
        const float face = SmoothStep(0, 0.2f, stone.border);
        return TFinish{Stained(albedo, spot.position) * ((0.4f + 0.6f * face) * (0.65f + 0.6f * stone.tag)),
                       0.03f * face * (0.5f + stone.tag)};
    };
}

TPaint Slates(uint32_t color)
{
    return [albedo = Linear(color)](const TSpot& spot) {
        const TBrick slate = BrickAt(spot.Metres(), {0.38f, 0.3f});
        const float lichen = SmoothStep(0.25f, 0.8f, Fractal(spot.position * 0.9f, 4, 3));
        const Vec3 tone = Lerp(albedo * (0.7f + 0.6f * slate.tag), Linear(0x8A8448), 0.5f * lichen);
        // Relief grows to 2.5 cm at a slate's lower edge and drops back to zero where the next
        // course starts, which makes the courses look lapped.
        return TFinish{tone * (0.55f + 0.45f * SmoothStep(0, 0.04f, slate.joint)), 0.025f * slate.down};
    };
}

TPaint Thatch(uint32_t color)
{
    return [albedo = Linear(color)](const TSpot& spot) {
        const Vec2 metres = spot.Metres();
        const float straws = Fractal(Vec2{metres.x * 9, metres.y * 0.7f}, 2);
        // Layers are 0.55 m deep, and the straws shift the phase so that their edges come out
        // ragged.
        const float layer = Fraction(metres.y / 0.55f + 0.25f * straws);
        return TFinish{albedo * ((0.55f + 0.5f * layer) * (1 + 0.5f * straws)),
                       0.05f * layer + 0.02f * straws,
                       {},
                       0.6f};
    };
}

TPaint Planks(uint32_t color, float width)
{
    return [albedo = Linear(color), width](const TSpot& spot) {
        // The axes are swapped, so a course of bricks becomes a board: width across the patch, and
        // 4 m long down it.
        const TBrick board = BrickAt({spot.Metres().y, spot.Metres().x}, {4, width});
        const float grain = Noise(Vec2{spot.Metres().x * 22, spot.Metres().y * 1.2f});
        const float face = SmoothStep(0, 0.025f, board.joint);
        return TFinish{albedo * ((0.35f + 0.65f * face) * (0.72f + 0.45f * board.tag + 0.2f * grain)),
                       0.006f * face};
    };
}

TPaint Window(int panesAcross, int panesDown, Vec3 glow)
{
    return [=, frame = Linear(0x2A2622)](const TSpot& spot) {
        // Metres to the nearest bar, the patch's own edges included. With 2 panes in 1 m, a spot
        // at 0.25 is in the middle of a pane and gets 0.5 * 1 / 2 = 0.25.
        const auto toBar = [](float along, int panes, float size) {
            return (0.5f - std::abs(Fraction(along * float(panes)) - 0.5f)) * size / float(panes);
        };
        const float bar =
            std::min(toBar(spot.uv.x, panesAcross, spot.size.x), toBar(spot.uv.y, panesDown, spot.size.y));
        return TFinish{frame, 0, glow * (SmoothStep(0.025f, 0.05f, bar) * (0.55f + 0.6f * spot.uv.y))};
    };
}

TPaint Glowing(Vec3 glow)
{
    return [glow](const TSpot&) { return TFinish{{}, 0, glow}; };
}
