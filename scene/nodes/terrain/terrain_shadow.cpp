/*
 * Draws the shadows of models onto the terrain through a map made at most once between updates,
 * unless the texture manager's reset count changes. Update only marks the map as stale, and the
 * next Render makes it before multiplying it into the ground. DrawMap projects the ground into the
 * light's view, finds the models in line with it, gathers the quads they may shade, then draws
 * silhouettes and resolves them into the map. Each step uses what the previous ones left in the
 * members, so their order is fixed.
 */
#include "scene/nodes/terrain/terrain_shadow.h"

#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "scene/nodes/lights/lights.h"
#include "scene/scene.h"

#include <algorithm>

constinit const TNode_GFX_Desc TNode_GFX_GlobalTerra_Desc({
    .name = "GlobalShadow",
    .guiStem = "GFX_TerraGlShadow",
    .parentTypes = {"Terrain"},
    .make = MakeGFX<TNode_GFX_GlobalTerraShadow>,
});

namespace {

/// Terra.fx knows it too.
constexpr int kTargetSize = 1024;
/// An animated model leaves its box, by about this part of the box's diagonal.
constexpr float kCasterMargin = 0.1f;

/// As seen along z.
bool Overlap(const TBoundBox& a, const TBoundBox& b)
{
    // Boxes that merely touch count as overlapping, and depth is left to the caller.
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

TBoundBox Widened(const TBoundBox& box, float margin)
{
    const Vec3 all{margin, margin, margin};
    return TBoundBox::Between(box.Min() - all, box.Max() + all);
}

/// The parallel projection of exactly that part of the view.
Mat4 ProjectionOf(const TBoundBox& volume)
{
    // Maps x and y to -1 to 1 and z to 0 to 1: for x from 10 to 30 the centre is 20, and 30
    // becomes 10 * 2 / 20 = 1. No side may be 0, as each one is a divisor.
    const Vec3 centre = volume.Centre(), size = volume.Size();
    return TranslationMatrix({-centre.x, -centre.y, -volume.minZ}) *
           ScalingMatrix({2 / size.x, 2 / size.y, 1 / size.z});
}

} // namespace

void TNode_GFX_GlobalTerraShadow::Init(TNode* owner)
{
    TNode_GFX::Init(owner);
    RegisterRender(*this, RenderLayer::GroundShadow);
    silhouettes_ = g_TextureManager.CreateRenderTarget(kTargetSize, kTargetSize, TextureKind::RenderTarget);
    map_ = g_TextureManager.CreateRenderTarget(kTargetSize, kTargetSize, TextureKind::RenderTarget);
    depth_ = g_TextureManager.CreateRenderTarget(kTargetSize, kTargetSize, TextureKind::DepthSurface,
                                                 D3DFMT_D24S8);
}

void TNode_GFX_GlobalTerraShadow::Release()
{
    UnregisterRender(*this);
    for (const TResourceRef* target : {&silhouettes_, &map_, &depth_})
        g_TextureManager.Release(*target);
}

void TNode_GFX_GlobalTerraShadow::Update(float)
{
    // The map waits for Render: models that are updated after the terrain have not moved yet.
    drawnAtReset_.reset();
}

void TNode_GFX_GlobalTerraShadow::Render()
{
    // Further calls before the next Update, such as for a reflection, reuse the map. A changed
    // reset count forces a new one.
    if (drawnAtReset_ != g_TextureManager.ResetCount()) {
        // Noted before drawing, so a failed attempt is not repeated until the next Update or
        // reset.
        drawnAtReset_ = g_TextureManager.ResetCount();
        hasMap_ = g_RenderDevice.SupportsVertexShader(2, 0) && DrawMap();
    }
    if (!hasMap_)
        return;
    for (TEffectPasses passes(Terrain().PrepareEffect(), "TerraShadow"); passes.Next();)
        mesh_.Draw(map_);
    // Unbinds the map, which becomes a render target again when it is next drawn.
    g_RenderDevice.SetTexture(0, nullptr);
}

bool TNode_GFX_GlobalTerraShadow::DrawMap()
{
    const TSceneLights lights = CollectSceneLights();
    const std::optional<Mat4> lightView = BuildLookAtMatrix({}, lights.directions[0].xyz(), {0, 1, 0});
    if (!lightView)
        return false;
    // ProjectGround fills groundInLight_ and FindCasters fills casters_; BuildMesh needs both.
    TBoundBox volume = ProjectGround(*lightView);
    FindCasters(*lightView, volume);
    BuildMesh();
    // With no quad in line with a model there is nothing to draw, and the render target is left
    // untouched.
    if (mesh_.TriangleCount() == 0)
        return false;

    // These scopes end with the method, so Render goes on with the camera's target and matrices.
    const TRenderTargetScope target;
    const TMatrixScope matrices;
    // This may be the middle of a reflection's pass, which clips and mirrors.
    const TStateScope states(
        {{D3DRS_CLIPPLANEENABLE, 0}, {D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_ZENABLE, TRUE}});
    g_RenderDevice.SetWorldMatrix({});
    g_RenderDevice.SetViewMatrix(*lightView);
    // Set before DrawSilhouettes, whose PrepareEffect reads these matrices. The widening by a
    // hundredth of the diagonal also gives a box that is flat along one axis some thickness,
    // without which the projection would divide by 0.
    g_RenderDevice.SetProjectionMatrix(ProjectionOf(Widened(volume, Length(volume.Size()) / 100)));
    return DrawSilhouettes() && ResolveSilhouettes();
}

/// Gives the box around the ground in the light's view.
TBoundBox TNode_GFX_GlobalTerraShadow::ProjectGround(const Mat4& lightView)
{
    const TLandGrid& grid = Grid();
    if (groundInLight_.Columns() != grid.Columns() || groundInLight_.Rows() != grid.Rows()) {
        groundInLight_.Resize(grid.Columns(), grid.Rows());
        // Six vertices per point is a little more than six per quad: a grid of 3 x 3 reserves 54
        // and fills at most 24.
        vertices_.reserve(size_t(grid.Columns()) * size_t(grid.Rows()) * 6);
        mesh_.Reserve(vertices_.capacity());
    }
    const Mat4 toLight = Owner->World * lightView;
    // The box starts at a real point of the ground; starting at the origin would stretch it to
    // there.
    const Vec3 first = TransformPoint(grid.Position({0, 0}), toLight);
    TBoundBox box = TBoundBox::Between(first, first);
    for (int row = 0; row < grid.Rows(); ++row)
        for (int column = 0; column < grid.Columns(); ++column)
            box.Include(groundInLight_[{column, row}] =
                            TransformPoint(grid.Position({column, row}), toLight));
    return box;
}

/// Also extends `volume` towards the light, far enough to hold the casters.
void TNode_GFX_GlobalTerraShadow::FindCasters(const Mat4& lightView, TBoundBox& volume)
{
    const std::span<TNode* const> models = FindNodeGroup("Model");
    casters_.clear();
    casters_.reserve(models.size());
    for (TNode* model : models) {
        // A model's Box is relative to its position, so it is moved before it is projected. A
        // diagonal of 5 gives a margin of 0.5 on each side.
        const TBoundBox box = Widened(TransformBox(model->Box.MovedBy(model->Position()), lightView),
                                      Length(model->Box.Size()) * kCasterMargin);
        // A model that begins beyond the far end of the ground cannot shade it. Only minZ changes
        // in this loop and neither test reads it, so the order of the models does not matter.
        if (model->IsVisible() && Overlap(box, volume) && box.minZ < volume.maxZ) {
            casters_.push_back({model, box});
            // Without this a model between the light and the ground would be cut off by the near
            // plane.
            volume.minZ = std::min(volume.minZ, box.minZ);
        }
    }
}

void TNode_GFX_GlobalTerraShadow::BuildMesh()
{
    const TLandGrid& grid = Grid();
    vertices_.clear();
    for (int column = 0; column + 1 < grid.Columns(); ++column)
        for (int row = 0; row + 1 < grid.Rows(); ++row) {
            TBoundBox quad = TBoundBox::Between(groundInLight_[{column, row}], groundInLight_[{column, row}]);
            quad.Include(groundInLight_[{column + 1, row}]);
            quad.Include(groundInLight_[{column, row + 1}]);
            quad.Include(groundInLight_[{column + 1, row + 1}]);
            // Compares boxes, not outlines, so some quads are kept that end up without shadow.
            if (std::ranges::none_of(casters_,
                                     [&](const TCaster& caster) { return Overlap(caster.box, quad); }))
                continue;
            // Divides by the number of columns and rows, not by one less: with 4 columns the last
            // corner has u = 3 / 4. The passes for depth, resolving and the final shadow all draw
            // these same vertices.
            for (const TGridTriangle& triangle : SplitQuad({column, row}))
                for (const TGridPoint corner : triangle)
                    vertices_.emplace_back(GroundVertex(grid, corner)).uv = {
                        float(corner.column) / float(grid.Columns()), float(corner.row) / float(grid.Rows())};
        }
    // Also runs with no vertices, so that the triangles of an earlier frame do not remain and
    // DrawMap can stop.
    mesh_.Assign(vertices_);
}

/// Leaves in the alpha of `silhouettes_` how much of the light the models stop.
bool TNode_GFX_GlobalTerraShadow::DrawSilhouettes()
{
    if (!g_TextureManager.SetRenderTarget(silhouettes_, depth_))
        return false;
    // Colour 0 includes the alpha, so places that no model covers stop no light.
    g_RenderDevice.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 0);
    // Nothing passes a depth of 0 until the ground has left its own, so what lies under, behind or beside the
    // ground casts nothing on it.
    for (TEffectPasses passes(Terrain().PrepareEffect(), "ShadowDepth"); passes.Next();)
        mesh_.Draw({});
    // Begins after the ground's depth is drawn, so it applies to the models alone.
    const TCoverageScope coverage;
    for (const TCaster& caster : casters_)
        caster.model->Render();
    return true;
}

bool TNode_GFX_GlobalTerraShadow::ResolveSilhouettes()
{
    // White leaves the ground unchanged when multiplied, which suits everything outside the mesh.
    // Changing the target also releases the silhouettes, which are read as a texture below.
    if (!g_TextureManager.SetRenderTarget(map_, depth_) ||
        FAILED(g_RenderDevice.Clear(D3DCLEAR_TARGET, kOpaqueWhite)))
        return false;
    for (TEffectPasses passes(Terrain().PrepareEffect(), "ShadowResolve"); passes.Next();)
        mesh_.Draw(silhouettes_);
    return true;
}
