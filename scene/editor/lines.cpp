/*
 * Binds a slot and draws a run of its lines, two vertices each; an unbound slot draws nothing.
 */
#include "scene/editor/lines.h"

void DrawLines(int slot, int firstLine, int lineCount, const Mat4& world)
{
    if (!g_VertexPool.SetStreamSource(0, slot))
        return;
    g_RenderDevice.SetTexture(0, nullptr);
    g_RenderDevice.SetWorldMatrix(world);
    g_RenderDevice.DrawPrimitive(D3DPT_LINELIST, 2 * firstLine, lineCount);
    g_RenderDevice.SetWorldMatrix({});
}
