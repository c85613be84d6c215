/*
 * Counts a mesh's pixels with occlusion queries, once without and once with the depth test, and
 * returns the ratio.
 */
#include "scene/nodes/lights/occlusion_meter.h"

#include "engine/mesh/emd_mesh.h"
#include "engine/render/scopes.h"

#include <algorithm>

namespace {

// With colour and depth writes off, the mesh is counted but leaves the picture unchanged.
void CountPixels(int query, TEMDMesh& proxy, bool depthTest)
{
    const TStateScope states(
        {{D3DRS_ZENABLE, depthTest}, {D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_COLORWRITEENABLE, 0}});
    g_RenderDevice.BeginQuery(query);
    proxy.Render();
    g_RenderDevice.EndQuery(query);
}

} // namespace

void TOcclusionMeter::Create()
{
    for (TQueryPair& pair : pairs_)
        pair = {g_RenderDevice.CreateOcclusionQuery(), g_RenderDevice.CreateOcclusionQuery()};
}

void TOcclusionMeter::Release()
{
    for (TQueryPair& pair : pairs_) {
        g_RenderDevice.ReleaseQuery(pair.all);
        g_RenderDevice.ReleaseQuery(pair.visible);
    }
}

float TOcclusionMeter::Measure(TEMDMesh& proxy)
{
    const TQueryPair& now = pairs_[current_];
    // Without both queries the source counts as fully visible.
    if (!g_RenderDevice.HasQuery(now.all) || !g_RenderDevice.HasQuery(now.visible))
        return 1;
    CountPixels(now.all, proxy, false);
    CountPixels(now.visible, proxy, true);

    // The pairs alternate: after counting into pair 0, pair 1 is read, which the previous call
    // filled. 50 visible pixels of 200 give 0.25.
    current_ = 1 - current_;
    const DWORD all = g_RenderDevice.GetQueryResult(pairs_[current_].all);
    const DWORD visible = g_RenderDevice.GetQueryResult(pairs_[current_].visible);
    return all > 0 ? std::min(float(visible) / float(all), 1.0f) : 1;
}
