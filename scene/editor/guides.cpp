/*
 * Builds two sets of lines and draws them on demand: a fixed ground grid, and a unit cube that
 * DrawBox stretches to a node's box and moves to its position. CreateBuffers has to run before the
 * drawing methods, since it fills the slots they draw from.
 */
#include "scene/editor/guides.h"

#include "scene/editor/lines.h"
#include "scene/node.h"

namespace {

constexpr int kGridHalfSize = 7;
// Two directions with 2 * 7 + 1 lines each, 30 in all.
constexpr int kGridLines = 4 * kGridHalfSize + 2;

/// The edges that meet in these corners are all twelve of the unit cube's.
constexpr Vec3 kBoxCorners[] = {{0.5f, 0.5f, 0.5f},  {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                {0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, -0.5f}};
// This makes 18 lines for 12 edges: six edges join two of the listed corners and are added from
// both ends.
constexpr int kBoxLines = 3 * std::size(kBoxCorners);

TLineList<kGridLines> GridLines()
{
    TLineList<kGridLines> lines;
    for (int i = -kGridHalfSize; i <= kGridHalfSize; ++i) {
        const D3DCOLOR color = i == 0 ? 0xFF333333 : 0xFF777777;
        lines.Add({-kGridHalfSize, 0, float(i)}, {kGridHalfSize, 0, float(i)}, color);
        lines.Add({float(i), 0, -kGridHalfSize}, {float(i), 0, kGridHalfSize}, color);
    }
    return lines;
}

TLineList<kBoxLines> BoxLines()
{
    TLineList<kBoxLines> lines;
    for (const Vec3 corner : kBoxCorners) {
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 opposite = corner;
            opposite[axis] = -corner[axis];
            lines.Add(corner, opposite, kOpaqueWhite);
        }
    }
    return lines;
}

} // namespace

void TEditorGuides::CreateBuffers()
{
    g_VertexPool.UploadVertices(gridSlot_, g_LayoutLit, GridLines().Vertices());
    g_VertexPool.UploadVertices(boxSlot_, g_LayoutLit, BoxLines().Vertices());
}

void TEditorGuides::DrawGrid() const
{
    DrawLines(gridSlot_, 0, kGridLines);
}

void TEditorGuides::DrawBox(const TNode* node) const
{
    // The cube's edges have length 1, so scaling by the box's size gives them the box's lengths.
    if (node && node->HasBox)
        DrawLines(boxSlot_, 0, kBoxLines, WithTranslation(ScalingMatrix(node->Box.Size()), node->Position()));
}
