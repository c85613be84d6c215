#include "engine/base/math.h"
#include "engine/render/scopes.h"
#include "engine/render/vertex_pool.h"
#include "gui/gui_manager.h"
#include "gui/skin.h"
#include "tools/graph_editor/graph_canvas.h"

namespace {

constexpr D3DCOLOR kNodeColor = 0xFF276529, kSelectedNodeColor = 0xFF37B549, kLinkEndColor = 0xFF67B9B5;
constexpr D3DCOLOR kLinkColor = 0xFF279595, kSelectedLinkColor = 0xFF27D5D5, kDefaultLinkColor = 0xFFA5A527;
constexpr D3DCOLOR kStartColor = 0xFFFFFF00;

constexpr Vec2 kMarkerSize = {0.015375f, 0.0205f};
constexpr Vec2 kDiamondSize = {0.0703125f, 0.09375f};
constexpr float kNameSize = 0.0225f, kStartSize = 0.0191f;
/// From the middle of a box to the start of its texts.
constexpr float kTextLeft = 0.0440625f;
/// From the middle of a diamond up to its "Start", above the top corner, which is 0.066 above the middle on a
/// 4:3 screen. A box's "Start" hangs from its top edge.
constexpr float kDiamondStartRise = 0.088f;

/// In the GUI's font: the monospaced g_Font squeezes the same glyphs until they cannot be read at 800 x 600.
void DrawLabel(std::string_view text, Vec2 position, float size, D3DCOLOR color)
{
    TStateScope states({{D3DRS_ALPHABLENDENABLE, TRUE},
                        {D3DRS_ALPHATESTENABLE, TRUE},
                        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                        {D3DRS_ALPHAREF, 1}});
    // A smaller mip level would only blur the letters.
    states.SetSampler(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    g_GUIManager.Skin().DrawText(text, {0, 0, 1, 1}, position, size, color);
}

} // namespace

/// The links of a logic node show only in its panel.
template <class Visit>
void TGraphCanvas::ForEachDrawnLink(Visit visit) const
{
    for (int node = 0; node < project_.NodeCount(); ++node) {
        const TAnimNode& source = project_.Node(node);
        for (int link = 0; !source.logicNode && link < int(source.links.size()); ++link)
            if (const auto line = LineOf({node, link}))
                visit(TGraphSelection{node, link}, *line);
    }
}

void TGraphCanvas::DrawMarker(TGraphSelection link, const TLinkLine& line) const
{
    // Half of a square on its corner is a triangle that points at the target.
    const auto drawTriangle = [&](D3DCOLOR color) {
        g_VertexPool.WriteRotatedQuad(quadSlot_, line.Radians() * kRadToDeg + 45,
                                      {.position = line.Middle(), .size = kMarkerSize, .color = color});
        g_VertexPool.SetStreamSource(0, quadSlot_);
        g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 1);
    };
    const bool isDefault = project_.Node(link.node).defLink == link.link;
    g_RenderDevice.SetTexture(0, nullptr);
    drawTriangle(link == selection_ ? kSelectedLinkColor : isDefault ? kDefaultLinkColor : kLinkColor);
    const TStateScope outline({{D3DRS_FILLMODE, D3DFILL_WIREFRAME}});
    drawTriangle(kOpaqueWhite);
}

void TGraphCanvas::DrawNode(int node) const
{
    const std::string& name = project_.Node(node).name;
    const Vec2 centre = OnScreen(node);
    const D3DCOLOR color = selection_ == TGraphSelection{node}          ? kSelectedNodeColor
                           : node == linkSource_ || node == linkTarget_ ? kLinkEndColor
                                                                        : kNodeColor;
    g_RenderDevice.SetTexture(0, nullptr);
    if (project_.Node(node).logicNode) {
        g_VertexPool.WriteRotatedQuad(quadSlot_, 45,
                                      {.position = centre, .size = kDiamondSize, .color = color});
        g_VertexPool.DrawQuad(quadSlot_);
        g_RenderDevice.DrawScreenRotatedRect(centre, kDiamondSize, 45, kOpaqueWhite);
        DrawLabel(name, g_GUIManager.Skin().CentreText(name, {centre.x, centre.y, 0, 0}, kNameSize),
                  kNameSize, kOpaqueWhite);
    } else {
        g_VertexPool.DrawQuad(quadSlot_,
                              {.position = centre - kHalfBox, .size = kHalfBox * 2, .color = color});
        g_RenderDevice.DrawScreenRect(centre - kHalfBox, kHalfBox * 2, kOpaqueWhite);
        DrawLabel(name, centre - Vec2{kTextLeft, 0}, kNameSize, kOpaqueWhite);
    }
    // A logic node is the start only after the nodes before it have been deleted.
    if (name == project_.startNode) {
        const float rise = project_.Node(node).logicNode ? kDiamondStartRise : kHalfBox.y;
        DrawLabel("Start", centre - Vec2{kTextLeft, rise}, kStartSize, kStartColor);
    }
}

void TGraphCanvas::Draw(Vec2 cursor)
{
    if (quadSlot_ < 0)
        g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, 4);

    if (linkSource_ != kNone)
        g_RenderDevice.DrawScreenLine(OnScreen(linkSource_), cursor, kOpaqueWhite);
    ForEachDrawnLink([](TGraphSelection, const TLinkLine& line) {
        g_RenderDevice.DrawScreenLine(line.from, line.to, kOpaqueWhite);
    });
    ForEachDrawnLink([this](TGraphSelection link, const TLinkLine& line) { DrawMarker(link, line); });
    for (int node = 0; node < project_.NodeCount(); ++node)
        DrawNode(node);
}
