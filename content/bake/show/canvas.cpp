/*
 * Samples a patch into a grid of texels, each with a position, a normal and a finish, ready to be
 * lit. Normals are found from neighbouring positions, so every pass over the grid must end before
 * the next begins.
 */
#include "content/bake/show/canvas.h"

#include "content/bake/kit/parallel.h"

// Takes the longest of four lines in each direction, so a patch that narrows to a point is still
// measured where it is wide.
Vec2 MeasurePatch(const TPatch& patch)
{
    constexpr int kSteps = 12;
    Vec2 size;
    for (const float line : {0.0f, 0.3f, 0.6f, 1.0f}) {
        Vec2 length;
        for (int i = 0; i < kSteps; ++i) {
            const float from = float(i) / kSteps, to = float(i + 1) / kSteps;
            length.x += Length(patch.point(to, line) - patch.point(from, line));
            length.y += Length(patch.point(line, to) - patch.point(line, from));
        }
        size = {std::max(size.x, length.x), std::max(size.y, length.y)};
    }
    return size;
}

// Large canvases are edited on several threads, so `edit` may change only its own texel and must
// not read what other calls are writing.
template <class Edit>
void TCanvas::ForEachTexel(Edit edit)
{
    const auto editRow = [&](int y) {
        for (int x = 0; x < width_; ++x)
            edit(texels_[size_t(y) * size_t(width_) + size_t(x)], x, y);
    };
    constexpr size_t kWorthThreads = 20000;
    if (texels_.size() >= kWorthThreads)
        return ParallelFor(height_, editRow);
    for (int y = 0; y < height_; ++y)
        editRow(y);
}

void TCanvas::FindNormals()
{
    ForEachTexel([&](TTexel& texel, int x, int y) {
        // An edge may have shrunk to a point, so the row inside it is measured instead.
        const int row = height_ > 2 ? std::clamp(y, 1, height_ - 2) : y;
        const Vec3 across = At(x + 1, row).position - At(x - 1, row).position;
        texel.normal = Normalize(CrossProduct(across, At(x, y + 1).position - At(x, y - 1).position));
    });
}

TCanvas::TCanvas(const TPatch& patch, int width, int height)
    : width_(width), height_(height), texels_(size_t(width * height))
{
    const auto uvOf = [&](int x, int y) {
        // Width and height must be at least 2.
        return Vec2{float(x) / float(width - 1), float(y) / float(height - 1)};
    };
    ForEachTexel(
        [&](TTexel& texel, int x, int y) { texel.position = patch.point(uvOf(x, y).x, uvOf(x, y).y); });
    FindNormals();

    const Vec2 size = MeasurePatch(patch);
    ForEachTexel([&](TTexel& texel, int x, int y) {
        texel.finish = patch.paint({texel.position, texel.normal, uvOf(x, y), size});
        texel.position = TransformPoint(texel.position + texel.normal * texel.finish.relief, patch.placement);
    });
    // Relief and placement have moved the positions, so the normals that the paint saw no longer
    // hold.
    FindNormals();
}
