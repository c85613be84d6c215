/*
 * Gives each patch a cell of one shared texture, then paints a canvas of exactly that cell's size.
 * The constructor settles the cells first, and Shape and Picture both read them, so texture
 * coordinates and painted texels agree. Pictures are shaded row by row on several threads, each
 * writing only its own row.
 */
#include "content/bake/show/atlas.h"

#include "content/bake/kit/output.h"
#include "content/bake/kit/parallel.h"

#include <numeric>

namespace {

/// Each cell's edge is repeated this far, so that the smaller mip levels do not mix neighbours.
constexpr int kGutter = 4;

} // namespace

TImage PictureOf(const TCanvas& canvas, const TLighting& lighting)
{
    TImage picture(canvas.Width(), canvas.Height());
    ParallelFor(canvas.Height(), [&](int y) {
        for (int x = 0; x < canvas.Width(); ++x)
            picture.At(x, y) = ToVec4(lighting.Shade(canvas.At(x, y)), 1);
    });
    return picture;
}

TAtlas::TAtlas(const TPatches& patches, int width, int height)
    : width_(width), height_(height), patches_(patches.list), cells_(patches_.size())
{
    std::vector<Vec2> sizes;
    for (const TPatch& patch : patches_)
        sizes.push_back(MeasurePatch(patch) * patch.sharpness);
    // Tries ever coarser scales, 2% at a time, until everything fits. A failed attempt may leave
    // some cells filled in, but the successful one sets them all.
    for (float texelsPerMetre = 300; !Pack(sizes, texelsPerMetre); texelsPerMetre *= 0.98f)
        if (texelsPerMetre < 1)
            FailBake("The patches do not fit their atlas.");
    for (size_t i = 0; i < patches_.size(); ++i)
        canvases_.emplace_back(patches_[i], cells_[i].width, cells_[i].height);
}

/// The tallest first, each at the highest place where it can lie on those before it.
bool TAtlas::Pack(const std::vector<Vec2>& sizes, float texelsPerMetre)
{
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps patches of equal height in their given order, so the layout does not
    // vary between runs.
    std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return sizes[i].y; });

    std::vector<int> filled(size_t(width_ / kGutter)); // by columns of a gutter's width
    for (const size_t i : order) {
        // Counted in gutters, with one added at either side. A width of 30 texels gives 7 + 2 = 9
        // columns and a cell of 28 texels. The least cell is 4 texels, which keeps TCanvas from
        // dividing by a width or height of 1 - 1.
        const int span = std::max(int(sizes[i].x * texelsPerMetre / kGutter), 1) + 2;
        const int depth = std::max(int(sizes[i].y * texelsPerMetre / kGutter), 1) + 2;
        int left = 0, top = height_;
        for (int column = 0; column + span <= int(filled.size()); ++column) {
            // Next to an equally filled column, starting one further right can never find a higher
            // place, so it is skipped.
            if (column > 0 && filled[size_t(column)] == filled[size_t(column - 1)])
                continue;
            if (const int level = *std::max_element(&filled[size_t(column)], &filled[size_t(column)] + span);
                level < top) {
                left = column;
                top = level;
            }
        }
        // This also catches a patch too wide for the atlas: no column was tried, top is still
        // height_, and the fill below is not reached.
        if (top + depth * kGutter > height_)
            return false;
        std::fill_n(filled.begin() + left, span, top + depth * kGutter);
        cells_[i] = {(left + 1) * kGutter, top + kGutter, (span - 2) * kGutter, (depth - 2) * kGutter};
    }
    return true;
}

TShape TAtlas::Shape() const
{
    // Coordinates point at texel centres, since a canvas has its first and last samples exactly on
    // the patch's edges.
    const auto uvOf = [&](int x, int y) {
        return Vec2{(float(x) + 0.5f) / float(width_), (float(y) + 0.5f) / float(height_)};
    };
    TShape shape;
    for (size_t i = 0; i < patches_.size(); ++i) {
        const TPatch& patch = patches_[i];
        const TCell& cell = cells_[i];
        shape += Surface(patch.columns, patch.rows, patch.point, 180)
                     .Transformed(patch.placement)
                     .UVRect(uvOf(cell.left, cell.top),
                             uvOf(cell.left + cell.width - 1, cell.top + cell.height - 1));
    }
    return shape;
}

TImage TAtlas::Picture(const TLighting& lighting) const
{
    TImage picture(width_, height_, {0.2f, 0.18f, 0.18f, 1});
    ParallelFor(height_, [&](int y) {
        for (size_t i = 0; i < cells_.size(); ++i) {
            const TCell& cell = cells_[i];
            if (y < cell.top - kGutter || y >= cell.top + cell.height + kGutter)
                continue;
            // Runs a gutter past the cell on all sides, so it asks the canvas for texels beyond
            // its borders.
            for (int x = -kGutter; x < cell.width + kGutter; ++x)
                picture.At(cell.left + x, y) = ToVec4(lighting.Shade(canvases_[i].At(x, y - cell.top)), 1);
        }
    });
    return picture;
}

TImage TAtlas::PictureInEvenLight() const
{
    constexpr Vec3 kWhite = {1, 1, 1};
    std::vector<const TCanvas*> scenery;
    CastShadows(scenery);
    return Picture(TLighting({Bearing(0, 45), {}, kWhite, kWhite, kWhite, kWhite}, scenery, 0.02f));
}

void TAtlas::CastShadows(std::vector<const TCanvas*>& scenery) const
{
    // The pointers lead into this atlas, which must outlive any lighting that uses them.
    for (const TCanvas& canvas : canvases_)
        scenery.push_back(&canvas);
}
