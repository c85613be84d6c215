#pragma once

#include "gui/gui_manager.h"
#include "tools/graph_editor/graph_project.h"

/// A node, or one of its links.
struct TGraphSelection {
    int node = kNone, link = kNone;
    bool operator==(const TGraphSelection&) const = default;

    bool IsNode() const { return node != kNone && link == kNone; }
    bool IsLink() const { return link != kNone; }
};

/// The graph on the screen: what is selected, where the view is, and what the mouse does there. Positions are
/// fractions of the screen.
class TGraphCanvas {
public:
    explicit TGraphCanvas(TGraphProject& project) : project_(project) {}

    /// Forgets the selection and any drag, and moves the view back. For when the project was replaced.
    void Reset();
    /// The point of the graph that is in the middle of the screen.
    Vec2 ViewCentre() const { return Vec2{0.5f, 0.5f} - viewOffset_; }
    TGraphSelection Selection() const { return selection_; }
    /// Also ends a drag of a new link. Call it after every change that adds or removes nodes or links.
    void Deselect();

    /// Takes the presses that begin on the graph and acts on them. True at a double click on something
    /// selected.
    bool OnMouse(Vec2 cursor);
    /// In place of OnMouse while the mouse belongs to a window.
    void OnMouseAway();
    /// Whether the graph's own press is down, or has ended in this frame.
    bool HasPress() const { return hasPress_; }

    /// Needs the GUI. Expects blending and the z test off.
    void Draw(Vec2 cursor);

private:
    /// Half the size of an animation node's box. A logic node is picked by the same box.
    static constexpr Vec2 kHalfBox = {0.046875f, 0.0275f};

    /// A link between two nodes that exist, on the screen.
    struct TLinkLine {
        Vec2 from, to;

        Vec2 Middle() const { return Lerp(from, to, 0.5f); }
        /// Of the direction from the middle back to the source.
        float Radians() const { return std::atan2(from.y - to.y, from.x - to.x); }
        bool MarkerHolds(Vec2 point) const;
    };

    Vec2 OnScreen(int node) const { return project_.Node(node).position + viewOffset_; }
    std::optional<TLinkLine> LineOf(TGraphSelection link) const;
    /// The topmost that is neither `except` nor, with `animationOnly`, a logic node.
    int NodeAt(Vec2 point, int except = kNone, bool animationOnly = false) const;
    TGraphSelection Pick(Vec2 point) const;
    /// How far the cursor moved since the last step of this drag.
    Vec2 DragStep(Vec2 cursor);

    template <class Visit>
    void ForEachDrawnLink(Visit visit) const;
    void DrawMarker(TGraphSelection link, const TLinkLine& line) const;
    void DrawNode(int node) const;

    TGraphProject& project_;
    Vec2 viewOffset_;
    TGraphSelection selection_;
    /// The ends of the link being drawn.
    int linkSource_ = kNone, linkTarget_ = kNone;
    std::optional<Vec2> lastCursor_;
    TClickCounter clicks_;
    bool hasPress_ = false;
    int quadSlot_ = -1;
};
