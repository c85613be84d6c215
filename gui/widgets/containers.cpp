/*
 * Containers that set their margins from the skin in Init and draw a background for their
 * children. A rollout switches its own height between its title bar and the full height, and a
 * collector reads the heights of its children to stack them. The collector has no notice of a
 * rollout being toggled: it lays its children out again at each draw.
 */
#include "gui/widgets/containers.h"

#include "gui/skin.h"

namespace {

constexpr float kTitleOffset = 0.0025f, kTitleHeight = 0.035f;
constexpr float kRolloutTextSize = 0.0225f;
constexpr float kRolloutTextIndent = GuiX(25);
/// Around a rollout's title bar, and between rollouts in both directions.
constexpr float kRolloutGap = GuiX(5);

} // namespace

// GUI_Window

void GUI_Window::Init(const GUI_Skin& skin)
{
    // Derived windows that override Init call this first, because the margins decide where their
    // inner area begins.
    margins_ = skin.Element(SkinElement::WindowBody).insets;
}

void GUI_Window::Draw(const GUI_Skin& skin)
{
    DrawWindow(skin, GetText());
}

// Takes the title as an argument so that a derived window can show its own text. The elements are
// drawn from back to front, with the text last.
void GUI_Window::DrawWindow(const GUI_Skin& skin, std::string_view title) const
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false);
    for (const SkinElement element :
         {SkinElement::WindowBody, SkinElement::WindowFrame, SkinElement::WindowTitle})
        skin.DrawElement(element, clip, rect, Tinted());
    skin.DrawTextCentred(title, clip, {rect.x, rect.y + kTitleOffset, rect.width, kTitleHeight}, kTextSize,
                         Tinted(kTextColor));
}

// GUI_Panel

void GUI_Panel::Init(const GUI_Skin& skin)
{
    margins_ = skin.Element(SkinElement::PanelBody).insets;
}

void GUI_Panel::Draw(const GUI_Skin& skin)
{
    for (const SkinElement element : {SkinElement::PanelBody, SkinElement::PanelFrame})
        skin.DrawElement(element, GetClientRect(false), GetScreenRect(), Tinted());
}

// GUI_Rollout

void GUI_Rollout::Init(const GUI_Skin& skin)
{
    titleHeight_ = skin.SizeOf(SkinElement::RolloutTitleCollapsed).y;
    margins_ = skin.Element(SkinElement::RolloutBody).insets;
    // Children start below the title bar. The skin's insets have to be assigned first, or they
    // would overwrite this addition.
    margins_.top += titleHeight_;
}

void GUI_Rollout::SetHeight(float height)
{
    fullHeight_ = height;
    // While collapsed, a new height is only remembered, and it takes effect at the next expansion.
    rect_.height = expanded_ ? fullHeight_ : titleHeight_;
}

void GUI_Rollout::SetExpanded(bool expanded)
{
    expanded_ = expanded;
    // Goes through SetHeight with the remembered height, so that rect_ always follows expanded_.
    SetHeight(fullHeight_);
}

TGuiRect GUI_Rollout::TitleBar() const
{
    const TGuiRect rect = GetScreenRect();
    return {rect.x + kRolloutGap, rect.y, rect.width - 2 * kRolloutGap, titleHeight_};
}

void GUI_Rollout::OnLeftDown(Vec2 point)
{
    // The strip that reacts is one gap shorter at the right than the bar that is drawn: with a gap
    // of 5 and a width of 200, the bar spans 5 to 195 and presses count from 5 to 190.
    if (TitleBar().Inside({.right = kRolloutGap}).Contains(point)) {
        SetExpanded(!expanded_);
        // Takes the mouse until OnLeftUp gives it back.
        SetModal(this);
    }
    Base_Widget::OnLeftDown(point);
}

void GUI_Rollout::OnLeftUp(Vec2 point)
{
    ReleaseModal(this);
    Base_Widget::OnLeftUp(point);
}

void GUI_Rollout::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false);
    // The body starts halfway down the title bar, which is drawn over it later. Collapsed, it is a
    // quarter of the title high: with a title of 20 it spans 10 to 15 and so ends above the bar's
    // lower edge.
    const TGuiRect body = {rect.x, rect.y + titleHeight_ / 2, rect.width,
                           expanded_ ? rect.height - titleHeight_ / 2 : titleHeight_ / 4};
    skin.DrawElement(SkinElement::RolloutBody, clip, body, Tinted());
    skin.DrawElement(SkinElement::RolloutFrame, clip, body, Tinted());
    skin.DrawElement(expanded_ ? SkinElement::RolloutTitleExpanded : SkinElement::RolloutTitleCollapsed, clip,
                     TitleBar(), Tinted());
    skin.DrawText(GetText(), clip,
                  {rect.x + kRolloutTextIndent, rect.y + (titleHeight_ - kRolloutTextSize) / 2},
                  kRolloutTextSize, Tinted(kTextColor));
}

// GUI_RolloutCollector

void GUI_RolloutCollector::Init(const GUI_Skin& skin)
{
    margins_ = skin.Element(SkinElement::CollectorBody).insets;
}

void GUI_RolloutCollector::UpdateLayout()
{
    float y = kRolloutGap;
    for (int i = 0; i < CountChildren(); ++i) {
        Base_Widget& rollout = *GetChild(i);
        rollout.SetWidth(InnerWidth() - 2 * kRolloutGap);
        rollout.SetX(kRolloutGap);
        // A hidden child gets its width and X but takes no room and keeps its old Y. With a gap of
        // 5, visible heights of 50 and 20 are put at 5 and 60.
        if (rollout.IsVisible()) {
            rollout.SetY(y);
            y += rollout.GetHeight() + kRolloutGap;
        }
    }
}

void GUI_RolloutCollector::CollapseToFit()
{
    // One rollout at most is collapsed per attempt, so as many attempts as children are enough.
    // With no children the loop does not run, and GetChild is not asked for index -1.
    for (int attempt = 0; attempt < CountChildren(); ++attempt) {
        // Each collapse moves everything below it, so the positions have to be fresh before the
        // last child is tested.
        UpdateLayout();
        const Base_Widget& last = *GetChild(CountChildren() - 1);
        if (last.GetY() + last.GetHeight() <= InnerHeight())
            return;
        GUI_Rollout* tallest = nullptr;
        for (int i = 0; i < CountChildren(); ++i)
            if (auto* rollout = dynamic_cast<GUI_Rollout*>(GetChild(i));
                rollout && (!tallest || rollout->GetHeight() >= tallest->GetHeight()))
                tallest = rollout;
        if (tallest)
            tallest->SetExpanded(false);
    }
}

void GUI_RolloutCollector::Draw(const GUI_Skin& skin)
{
    UpdateLayout();
    for (const SkinElement element : {SkinElement::CollectorBody, SkinElement::CollectorFrame})
        skin.DrawElement(element, GetClientRect(false), GetScreenRect(), Tinted());
}
