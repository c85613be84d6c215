/*
 * Keeps a tree of widgets in which a parent owns its children, places and clips them relative to
 * itself, draws them in sibling order and hands mouse events down one level at a time, with points
 * staying in screen coordinates. The route depends on modalChild_, which SetModal writes into the
 * ancestors and which takes precedence over hit testing until it is cleared. Focus is a single
 * global pointer. Since both are raw pointers, a widget's destruction or removal has to clear
 * them. Structural changes climb to the root and end in its OnTreeChanged.
 */
#include "gui/widget.h"

#include "engine/base/math.h"

#include <algorithm>

Base_Widget* g_FocusedWidget = nullptr;

Base_Widget::~Base_Widget()
{
    // Done here and not left to member destruction: a child's destructor climbs through its parent
    // and reads modalChild_, which must still be alive then.
    DestroyChildren();
    if (IsFocused())
        SetFocus(false);
    DropCaptureOf(this);
}

void Base_Widget::Init(const GUI_Skin&)
{
    SetSize(1, 1);
}

void Base_Widget::SetName(std::string_view name)
{
    name_.assign(name.substr(0, kMaxName));
    NotifyRoot();
}

void Base_Widget::Hide()
{
    visible_ = false;
    // Only a direct child is checked; if this widget or a deeper descendant has the focus, it
    // keeps it.
    if (g_FocusedWidget && g_FocusedWidget->parent_ == this)
        SetFocus(false);
}

void Base_Widget::SetActive(bool active)
{
    active_ = active;
    if (active)
        BringToFront();
}

const std::string& Base_Widget::GetItemText(int) const
{
    static const std::string empty;
    return empty;
}

void Base_Widget::Report(GuiEvent event)
{
    if (command_)
        command_->Execute(*this, event);
}

uint32_t Base_Widget::Tinted(uint32_t rgb) const
{
    // The alpha is ORed in, so the top byte of rgb has to be 0: alpha 128 with 0xFFFFFF gives
    // 0x80FFFFFF.
    return uint32_t(TruncToInt(alpha_)) << 24 | rgb;
}

void Base_Widget::RenderTree(const GUI_Skin& skin)
{
    Draw(skin);
    for (const auto& child : children_)
        if (child->visible_)
            child->RenderTree(skin);
}

// Geometry

void Base_Widget::SetPos(float x, float y)
{
    SetX(x);
    SetY(y);
}

void Base_Widget::SetSize(float width, float height)
{
    SetWidth(width);
    SetHeight(height);
}

std::optional<Vec2> Base_Widget::GetParentPos() const
{
    if (!parent_)
        return std::nullopt;
    return Vec2{parent_->GetX(), parent_->GetY()};
}

Vec2 Base_Widget::GetAbsolutePos() const
{
    const Vec2 own = {rect_.x, rect_.y};
    if (!parent_)
        return own;
    // A parent at x 0.1 with a left margin of 0.02 puts a child whose x is 0.05 at 0.17.
    return own + parent_->GetAbsolutePos() + Vec2{parent_->margins_.left, parent_->margins_.top};
}

TGuiRect Base_Widget::GetScreenRect() const
{
    const Vec2 position = GetAbsolutePos();
    return {position.x, position.y, rect_.width, rect_.height};
}

TGuiRect Base_Widget::GetClientRect(bool inner) const
{
    TGuiRect rect = inner ? GetScreenRect().Inside(margins_) : GetScreenRect();
    if (!parent_)
        return rect;
    const TGuiRect bounds = parent_->GetClientRect(true);
    rect.x = std::max(rect.x, bounds.x);
    rect.y = std::max(rect.y, bounds.y);
    rect.width = std::min(rect.width, bounds.Right() - rect.x);
    rect.height = std::min(rect.height, bounds.Bottom() - rect.y);
    return rect;
}

TGuiRect Base_Widget::GetParentClientRect() const
{
    return parent_ ? parent_->GetClientRect(true) : TGuiRect{0, 0, 1, 1};
}

bool Base_Widget::HitTest(Vec2 point) const
{
    return GetScreenRect().Contains(point);
}

// The tree

Base_Widget& Base_Widget::AddChild(std::unique_ptr<Base_Widget> child)
{
    child->parent_ = this;
    children_.push_back(std::move(child));
    NotifyRoot();
    return *children_.back();
}

std::unique_ptr<Base_Widget> Base_Widget::RemoveChild(Base_Widget& child)
{
    const int index = IndexOfChild(&child);
    if (index < 0)
        return nullptr;
    // Focus and captures must go while the child is still linked. Clearing parent_ afterwards
    // makes the child a root of its own, so its later destruction no longer climbs into this tree.
    child.DestroyChildren();
    if (child.IsFocused())
        child.SetFocus(false);
    DropCaptureOf(&child);

    std::unique_ptr<Base_Widget> removed = std::move(children_[size_t(index)]);
    children_.erase(children_.begin() + index);
    removed->parent_ = nullptr;
    NotifyRoot();
    return removed;
}

void Base_Widget::DestroyChildren()
{
    // Every child's destructor also calls NotifyRoot, so the root's OnTreeChanged runs once per
    // destroyed widget and once more at the end.
    children_.clear();
    NotifyRoot();
}

Base_Widget* Base_Widget::GetChild(int index) const
{
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    return size_t(index) < children_.size() ? children_[size_t(index)].get() : nullptr;
}

int Base_Widget::IndexOfChild(const Base_Widget* child) const
{
    const auto found = std::ranges::find(children_, child, &std::unique_ptr<Base_Widget>::get);
    return found == children_.end() ? -1 : int(found - children_.begin());
}

Base_Widget* Base_Widget::FindByName(std::string_view name)
{
    if (name_ == name)
        return this;
    for (const auto& child : children_)
        if (Base_Widget* found = child->FindByName(name))
            return found;
    return nullptr;
}

void Base_Widget::BringToFront()
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    const auto self = siblings.begin() + parent_->IndexOfChild(this);
    // Moves this widget to the end and keeps the order of the others: A B C D with B in front
    // becomes A C D B.
    std::rotate(self, self + 1, siblings.end());
    NotifyRoot();
    SetFocus(true);
}

void Base_Widget::NotifyRoot()
{
    parent_ ? parent_->NotifyRoot() : OnTreeChanged();
}

// Keyboard focus

bool Base_Widget::IsFocused() const
{
    return g_FocusedWidget == this;
}

void Base_Widget::SetFocus(bool focused)
{
    g_FocusedWidget = focused ? this : nullptr;
}

void Base_Widget::FocusFirst()
{
    const auto first = std::ranges::find_if(children_, &Base_Widget::CanFocus);
    if (first != children_.end())
        (*first)->SetFocus(true);
}

void Base_Widget::StepFocus(int step)
{
    const int holder = IndexOfChild(g_FocusedWidget);
    if (holder < 0)
        return;
    const int count = CountChildren();
    for (int distance = 1; distance < count; ++distance) {
        // Adding count keeps the dividend from going negative. With 4 children, holder 0 and step
        // -1, the indices tried are 3, 2 and 1; if none can take the focus, it stays where it is.
        Base_Widget* child = GetChild((holder + step * distance + count) % count);
        if (child->CanFocus())
            return child->SetFocus(true);
    }
}

// Mouse capture

void Base_Widget::SetModal(Base_Widget* widget)
{
    // A root that named itself would be its own mouse target and routing would never end, so that
    // case becomes null.
    if (!parent_)
        modalChild_ = widget == this ? nullptr : widget;
    // An existing capture ends the climb. With a modal window in the root, a button pressed inside
    // that window is recorded up to the window, while the root goes on naming the window.
    for (Base_Widget* above = parent_; above && !above->modalChild_; above = above->parent_)
        above->modalChild_ = widget;
}

void Base_Widget::ReleaseModal(const Base_Widget* widget)
{
    if (!parent_)
        modalChild_ = nullptr;
    // Stops at the first ancestor that names another widget, so an outer capture survives the end
    // of an inner one.
    for (Base_Widget* above = parent_; above && above->modalChild_ == widget; above = above->parent_)
        above->modalChild_ = nullptr;
}

void Base_Widget::DropCaptureOf(const Base_Widget* widget)
{
    // Starts at this widget itself and does not stop at a mismatch, because a pointer left in any
    // ancestor would dangle once the widget is destroyed.
    for (Base_Widget* above = this; above; above = above->parent_)
        if (above->modalChild_ == widget)
            above->modalChild_ = nullptr;
}

// Mouse routing

Base_Widget* Base_Widget::MouseTarget(Vec2 point) const
{
    // A window put up as modal is a child of the root. While a control of it holds a press, that keeps the
    // mouse.
    if (!parent_ && modalChild_ && modalChild_->parent_ == this && !modalChild_->modalChild_)
        if (Base_Widget* beside = BesideModalAt(point, modalChild_))
            return beside;
    // The holder gets the event wherever the point lies, which is how a pressed button learns of a
    // release outside it.
    if (modalChild_)
        return modalChild_;
    const auto topmost = std::find_if(children_.rbegin(), children_.rend(), [point](const auto& child) {
        return child->visible_ && child->enabled_ && child->HitTest(point);
    });
    return topmost == children_.rend() ? nullptr : topmost->get();
}

Base_Widget* Base_Widget::BesideModalAt(Vec2 point, const Base_Widget* modal) const
{
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        Base_Widget& widget = **child;
        if (&widget == modal || !widget.visible_ || !widget.enabled_)
            continue;
        // SetModal records a press in the control's container, so the second test keeps the
        // control reachable when the pointer is dragged off it.
        if (widget.besideModal_ && (widget.HitTest(point) || modalChild_ == &widget))
            return &widget;
        if (Base_Widget* inside = widget.BesideModalAt(point, modal))
            return inside;
    }
    return nullptr;
}

void Base_Widget::Route(Vec2 point, void (Base_Widget::*handler)(Vec2))
{
    if (Base_Widget* target = MouseTarget(point))
        (target->*handler)(point);
}

void Base_Widget::OnMouseMove(Vec2 point)
{
    Base_Widget* target = MouseTarget(point);
    // A capture held here leaves the children's hover flags alone. Otherwise the target is marked
    // first, and its own base OnMouseMove drops the mark again if one of its children is hit.
    if (!modalChild_) {
        for (const auto& child : children_) {
            if (child.get() == target)
                child->hover_ = true;
            else
                child->ClearHover();
        }
        hover_ = hover_ && !target;
    }
    if (target)
        target->OnMouseMove(point);
}

void Base_Widget::ClearHover()
{
    hover_ = false;
    for (const auto& child : children_)
        child->ClearHover();
}

void Base_Widget::FocusOnPress()
{
    if (!modalChild_ && CanFocus())
        SetFocus(true);
}

void Base_Widget::OnLeftDown(Vec2 point)
{
    // Focus is taken before routing, so a child that can take it further down overrides its
    // parent.
    FocusOnPress();
    Route(point, &Base_Widget::OnLeftDown);
}

void Base_Widget::OnRightDown(Vec2 point)
{
    FocusOnPress();
    Route(point, &Base_Widget::OnRightDown);
}

void Base_Widget::OnLeftUp(Vec2 point)
{
    Route(point, &Base_Widget::OnLeftUp);
}

void Base_Widget::OnRightUp(Vec2 point)
{
    Route(point, &Base_Widget::OnRightUp);
}

void Base_Widget::OnDoubleClick(Vec2 point)
{
    Route(point, &Base_Widget::OnDoubleClick);
}
