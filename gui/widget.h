#pragma once

#include "engine/base/resource_ref.h"
#include "gui/gui_types.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class Base_Widget;
class GUI_Skin;

/// Where widgets report their events.
class GUI_Command {
public:
    virtual void Execute(Base_Widget& widget, GuiEvent event) = 0;
    virtual ~GUI_Command() = default;
};

/// The root class of the toolkit. It declares the operations of every kind of widget, so that an owner can
/// drive any of them through this type; where one does not apply it does nothing.
///
/// A widget owns its children. Neither the focus nor a mouse capture outlives the widget that holds it.
class Base_Widget {
public:
    static constexpr size_t kMaxName = 127;
    static constexpr size_t kMaxText = 255;

    Base_Widget() = default;
    Base_Widget(const Base_Widget&) = delete;
    Base_Widget& operator=(const Base_Widget&) = delete;
    virtual ~Base_Widget();

    /// Takes the class's measures from the skin and builds its sub-widgets.
    virtual void Init(const GUI_Skin& skin);
    /// Null makes the widget report nothing.
    virtual void SetCommand(GUI_Command* command) { command_ = command; }

    // Name and state

    const std::string& GetName() const { return name_; }
    void SetName(std::string_view name);
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text.substr(0, kMaxText)); }

    bool IsVisible() const { return visible_; }
    void Show() { visible_ = true; }
    /// A direct child that has the focus loses it.
    void Hide();
    void SetVisible(bool visible) { visible ? Show() : Hide(); }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsActive() const { return active_; }
    /// Activating also brings the widget to the front.
    void SetActive(bool active);
    /// The pointer is over this widget and over none of its enabled children. Set by the parents' mouse
    /// moves, which clear it in every subtree that the pointer is not over.
    bool IsHovered() const { return hover_; }

    /// Opacity, 0 to 255.
    float GetAlpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    /// The tint of an image, as ARGB.
    uint32_t GetColor() const { return color_; }
    void SetColor(uint32_t color) { color_ = color; }
    /// A ButtonKind, an InputMode or an Orientation, by class.
    int GetTag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    /// The state of a check box or a toggle button.
    int GetValue() const { return value_; }
    void SetValue(int value) { value_ = value; }

    // Geometry, in screen units. X and Y are relative to the parent's inner area.

    float GetX() const { return rect_.x; }
    float GetY() const { return rect_.y; }
    float GetWidth() const { return rect_.width; }
    float GetHeight() const { return rect_.height; }
    const TGuiMargins& GetMargins() const { return margins_; }
    void SetX(float x) { rect_.x = x; }
    void SetY(float y) { rect_.y = y; }
    void SetPos(float x, float y);
    virtual void SetWidth(float width) { rect_.width = width; }
    virtual void SetHeight(float height) { rect_.height = height; }
    void SetSize(float width, float height);

    std::optional<Vec2> GetParentPos() const;
    virtual Vec2 GetAbsolutePos() const;
    /// The whole widget on the screen, not clipped.
    TGuiRect GetScreenRect() const;
    /// The widget, or its inner area, on the screen and cut to the parent's inner area.
    virtual TGuiRect GetClientRect(bool inner) const;
    TGuiRect GetParentClientRect() const;
    /// Strictly inside the unclipped rectangle.
    bool HitTest(Vec2 point) const;

    // The tree. Later children are drawn on top and meet the mouse first.

    Base_Widget* GetParent() const { return parent_; }
    virtual Base_Widget& AddChild(std::unique_ptr<Base_Widget> child);
    /// Destroys the child's own children and hands it back; null when it is not a child.
    std::unique_ptr<Base_Widget> RemoveChild(Base_Widget& child);
    void DestroyChildren();
    int CountChildren() const { return int(children_.size()); }
    /// Null for an index out of range.
    Base_Widget* GetChild(int index) const;
    /// -1 when it is not a child.
    int IndexOfChild(const Base_Widget* child) const;
    /// The first widget of exactly that name, depth first from this one; null without one.
    virtual Base_Widget* FindByName(std::string_view name);
    /// Makes this the last of its siblings and gives it the focus.
    void BringToFront();

    // Keyboard focus

    virtual bool CanFocus() const { return false; }
    /// Whether typed characters are meant for this widget while it has the focus.
    virtual bool TakesText() const { return false; }
    bool IsFocused() const;
    /// False leaves no widget at all with the focus.
    void SetFocus(bool focused);
    void FocusFirst();
    void FocusNext() { StepFocus(1); }
    void FocusPrevious() { StepFocus(-1); }

    // Mouse capture

    /// Sends the mouse to `widget` from every ancestor up to the first that already has a modal child. Called
    /// on the root, it replaces the root's modal child.
    void SetModal(Base_Widget* widget);
    void ReleaseModal(const Base_Widget* widget);
    Base_Widget* GetModalChild() const { return modalChild_; }
    /// A control that a window put up as modal leaves within the mouse's reach: a command of the program's
    /// own that the window's owner answers as well, such as Save beside a panel whose values it stores first.
    void SetBesideModal(bool beside) { besideModal_ = beside; }

    // Drawing

    /// Draws this widget, visible or not, and then its visible children.
    void RenderTree(const GUI_Skin& skin);
    virtual void Draw(const GUI_Skin&) {}
    /// Recomputes what derives from the content or the size.
    virtual void UpdateLayout() {}

    // Statics and buttons

    virtual void SetFramed(bool) {}
    virtual bool IsFramed() const { return false; }
    virtual void SetHighlighted(bool) {}
    virtual bool IsHighlighted() const { return false; }
    virtual void SetImageShown(bool) {}
    virtual bool IsImageShown() const { return false; }
    virtual void SetImage(const TResourceRef&) {}
    virtual TResourceRef GetImage() const { return {}; }
    virtual void SetTextCentred(bool) {}
    virtual bool IsTextCentred() const { return false; }

    // Sliders and scroll bars

    /// Also puts the position back to 0.
    virtual void SetScrollRange(int) {}
    virtual int GetScrollRange() const { return 0; }
    /// Held to 0..range.
    virtual void SetScrollPos(int) {}
    virtual int GetScrollPos() const { return 0; }

    // List and combo boxes. Indices out of range are ignored.

    virtual void AddItem(std::string_view) {}
    virtual const std::string& GetItemText(int index) const;
    virtual void RemoveItem(int) {}
    virtual int GetItemCount() const { return -1; }
    virtual int GetSelected() const { return -1; }
    virtual void SetSelected(int) {}
    /// Also empties a tree list.
    virtual void ClearItems() {}

    // Tree lists: see gui/widgets/tree_list.h

    virtual void AddTreePath(std::string_view /*path*/) {}
    virtual void AddTreeLeaf(std::string_view /*path*/, std::string_view /*text*/, intptr_t /*value*/) {}
    virtual void RenameTreeItem(std::string_view /*path*/, std::string_view /*newName*/) {}
    virtual bool IsTreeItemExpanded(std::string_view /*path*/) const { return false; }
    virtual void SetTreeItemExpanded(std::string_view /*path*/, bool /*expanded*/) {}
    virtual void RemoveTreeItem(std::string_view /*path*/) {}
    virtual void RemoveTreeLeaf(std::string_view /*text*/, std::string_view /*path*/) {}
    virtual void RemoveSelectedTreeLeaf() {}
    virtual TTreeEntry GetTreeSelection() const { return {}; }
    virtual void BeginTreeEnum(std::string_view /*path*/) {}
    virtual std::optional<TTreeEntry> NextTreeEnum() { return std::nullopt; }

    // Input. The base passes a mouse event to its modal child, else to the topmost enabled child under it.

    virtual void OnMouseMove(Vec2 point);
    virtual void OnLeftDown(Vec2 point);
    virtual void OnLeftUp(Vec2 point);
    virtual void OnRightDown(Vec2 point);
    virtual void OnRightUp(Vec2 point);
    virtual void OnDoubleClick(Vec2 point);
    virtual void OnTripleClick(Vec2 point) { OnLeftDown(point); }
    /// Only the focus holder gets these two; it reads the keys from g_Input.
    virtual void OnWheel(float /*delta*/) {}
    virtual void OnKeyboard() {}

protected:
    void Report(GuiEvent event);
    /// `rgb` with this widget's alpha.
    uint32_t Tinted(uint32_t rgb = 0xFFFFFF) const;
    float InnerWidth() const { return rect_.width - margins_.left - margins_.right; }
    float InnerHeight() const { return rect_.height - margins_.top - margins_.bottom; }
    /// Called on the root when a widget below it is added, removed, renamed or moved among its siblings.
    virtual void OnTreeChanged() {}

    TGuiRect rect_;
    TGuiMargins margins_;

private:
    Base_Widget* MouseTarget(Vec2 point) const;
    /// The shown control marked SetBesideModal that lies under the point or holds a press, outside `modal`.
    Base_Widget* BesideModalAt(Vec2 point, const Base_Widget* modal) const;
    void Route(Vec2 point, void (Base_Widget::*handler)(Vec2));
    /// Of the whole subtree: the pointer has left it.
    void ClearHover();
    void FocusOnPress();
    void StepFocus(int step);
    void NotifyRoot();
    void DropCaptureOf(const Base_Widget* widget);

    std::string text_;
    std::string name_;
    bool visible_ = false;
    bool enabled_ = true;
    bool active_ = false;
    bool hover_ = false;
    bool besideModal_ = false;
    float alpha_ = 255;
    int tag_ = 0;
    int value_ = 0;
    uint32_t color_ = 0xFFFFFFFF;
    Base_Widget* parent_ = nullptr;
    std::vector<std::unique_ptr<Base_Widget>> children_;
    Base_Widget* modalChild_ = nullptr;
    GUI_Command* command_ = nullptr;
};

/// The widget that gets the keyboard and the wheel, or null. Changed through Base_Widget::SetFocus.
extern Base_Widget* g_FocusedWidget;
