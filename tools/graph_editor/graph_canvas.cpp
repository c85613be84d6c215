/*
 * Turns mouse presses into edits of the graph: selecting and moving nodes, linking them and
 * panning the view. OnMouse reads the phase of both buttons and picks one action from the pair;
 * OnMouseAway stands in for it while a window has the mouse. The selection and the ends of a new
 * link are indices into the project, so Reset drops them when another project takes its place.
 * Node positions belong to the graph; adding viewOffset_ puts them on the screen, where the hit
 * tests take place.
 */
#include "tools/graph_editor/graph_canvas.h"

#include "engine/system/input.h"
#include "gui/gui_manager.h"

namespace {

constexpr int kLeft = TInput::kLeftButton, kRight = TInput::kRightButton;
/// The area of a link's marker, from the middle of the link towards its target.
constexpr float kMarkerReach = 0.01025f, kMarkerHalfWidth = 0.0076875f;

} // namespace

bool TGraphCanvas::TLinkLine::MarkerHolds(Vec2 point) const
{
    const Vec2 back = {std::cos(Radians()), std::sin(Radians())};
    // Runs from the point to the middle, so `along` is positive on the target's side. For a link
    // from (0.2, 0.5) to (0.6, 0.5), back is (-1, 0): the point (0.405, 0.5) gives 0.005 and is
    // held, (0.395, 0.5) gives -0.005 and is not.
    const Vec2 offset = Middle() - point;
    const float along = Dot(back, offset), across = Dot(Vec2{-back.y, back.x}, offset);
    return along > 0 && along < kMarkerReach && std::abs(across) < kMarkerHalfWidth;
}

void TGraphCanvas::Reset()
{
    Deselect();
    viewOffset_ = {};
}

void TGraphCanvas::Deselect()
{
    selection_ = {};
    linkSource_ = linkTarget_ = kNone;
}

std::optional<TGraphCanvas::TLinkLine> TGraphCanvas::LineOf(TGraphSelection link) const
{
    const int target = project_.FindNode(project_.Node(link.node).links[size_t(link.link)].target);
    if (target == kNone)
        return std::nullopt;
    return TLinkLine{OnScreen(link.node), OnScreen(target)};
}

int TGraphCanvas::NodeAt(Vec2 point, int except, bool animationOnly) const
{
    // Draw paints the nodes in rising order, so the search runs backwards to meet the topmost
    // first.
    for (int node = project_.NodeCount() - 1; node >= 0; --node) {
        const Vec2 offset = point - OnScreen(node);
        const bool wanted = node != except && !(animationOnly && project_.Node(node).logicNode);
        if (wanted && std::abs(offset.x) < kHalfBox.x && std::abs(offset.y) < kHalfBox.y)
            return node;
    }
    return kNone;
}

TGraphSelection TGraphCanvas::Pick(Vec2 point) const
{
    // Nodes are painted over the markers, so a node wins where both lie under the point.
    if (const int node = NodeAt(point); node != kNone)
        return {node};
    for (int node = project_.NodeCount() - 1; node >= 0; --node)
        for (int link = 0; link < int(project_.Node(node).links.size()); ++link)
            if (const auto line = LineOf({node, link}); line && line->MarkerHolds(point))
                return {node, link};
    return {};
}

Vec2 TGraphCanvas::DragStep(Vec2 cursor)
{
    // Without a last position the step is zero, so a drag starts without a jump.
    const Vec2 step = cursor - lastCursor_.value_or(cursor);
    lastCursor_ = cursor;
    return step;
}

bool TGraphCanvas::OnMouse(Vec2 cursor)
{
    using enum PressPhase;
    // A press that begins on the graph is the graph's until it ends.
    for (const int button : {kLeft, kRight})
        g_Input.ClaimPress(button, this);
    const PressPhase left = g_Input.PressOf(kLeft, this), right = g_Input.PressOf(kRight, this);
    hasPress_ = left != None || right != None;
    const auto down = [](PressPhase phase) { return phase == Began || phase == Held; };

    // Tested before the single buttons, so a left press that joins a held right one pans and
    // leaves the selection alone.
    if (down(left) && down(right)) {
        viewOffset_ = viewOffset_ + DragStep(cursor);
        return false;
    }
    if (left == Began) {
        // The first press of a double click has selected what the second opens.
        if (clicks_.Count(g_Input.Snapshot().time, cursor) == 2)
            return selection_.node != kNone;
        Deselect();
        selection_ = Pick(cursor);
        lastCursor_ = cursor;
    } else if (left == Held) {
        if (const Vec2 step = DragStep(cursor); selection_.IsNode())
            project_.Node(selection_.node).position = project_.Node(selection_.node).position + step;
    } else if (right == Began) {
        linkSource_ = NodeAt(cursor, kNone, true);
    } else if (right == Held) {
        lastCursor_.reset(); // or the view would jump when the left button joins in again
        linkTarget_ = linkSource_ == kNone ? kNone : NodeAt(cursor, linkSource_);
    } else if (right == Released || right == Ended) {
        // The target is the one found while the button was last held. A press that ends in any way
        // but a release makes no link.
        if (right == Released && linkTarget_ != kNone)
            project_.AddLink(linkSource_, linkTarget_);
        linkSource_ = linkTarget_ = kNone;
    } else {
        lastCursor_.reset();
    }
    return false;
}

void TGraphCanvas::OnMouseAway()
{
    // The source outlives this while the press is held, so the drag can go on once the mouse is
    // back over the graph.
    linkTarget_ = kNone;
    if (!g_Input.HoldsPress(kLeft, this) && !g_Input.HoldsPress(kRight, this)) {
        linkSource_ = kNone;
        lastCursor_.reset();
        hasPress_ = false;
    }
}
