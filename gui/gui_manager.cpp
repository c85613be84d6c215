#include "gui/gui_manager.h"

#include "engine/render/scopes.h"
#include "engine/system/input.h"
#include "gui/dialogs.h"
#include "gui/name_index.h"
#include "gui/skin.h"

// Nodes reach the manager from their destructors, some of which run when the program's globals are destroyed.
[[gnu::init_priority(1000)]] GUI_Manager g_GUIManager;
CCommand g_Command;

namespace {

constexpr float kWheelFactor = 0.01f;
/// Presses further apart than this are two clicks on two things, however quick.
constexpr float kDoubleClickReach = GuiX(8);
/// Where no widget is.
constexpr Vec2 kOffScreen{-1, -1};

/// The manager's own press: which button it follows, and how far that has come. A press that ends before its
/// release is seen as released; ProcessMouse tells the two apart.
MouseState NextMouseState(MouseState state, PressPhase left, PressPhase right)
{
    using enum MouseState;
    switch (state) {
    case LeftPressed:
    case LeftHeld:
    case DoubleClicked:
    case TripleClicked:
        return left == PressPhase::Held ? LeftHeld : LeftReleased;
    case RightPressed:
    case RightHeld:
        return right == PressPhase::Held ? RightHeld : RightReleased;
    default:
        return left == PressPhase::Began ? LeftPressed : right == PressPhase::Began ? RightPressed : Idle;
    }
}

/// Undoes, for as long as `states` lives, what the scene may have left that would spoil flat drawing.
void SetFlatStates(TStateScope& states)
{
    states.Set(D3DRS_FOGENABLE, FALSE);
    states.Set(D3DRS_CULLMODE, D3DCULL_NONE);
    states.Set(D3DRS_ZWRITEENABLE, TRUE);
    states.Set(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    states.SetStage(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    states.SetStage(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // Text is drawn at a half to three quarters of the font's size, where a smaller mip level only blurs it.
    states.SetSampler(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    states.SetSampler(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    states.SetSampler(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
}

void SetBlending(bool on, D3DBLEND destination)
{
    g_RenderDevice.SetBlend(D3DBLEND_SRCALPHA, destination);
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, TRUE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, on);
    g_RenderDevice.SetRenderState(D3DRS_ALPHATESTENABLE, on);
}

} // namespace

void CCommand::Execute(Base_Widget& widget, GuiEvent event)
{
    g_GUIManager.PostCommand(widget.GetName(), event);
}

GUI_Manager::GUI_Manager() : skin_(std::make_unique<GUI_Skin>()), names_(std::make_unique<TNameIndex>(*this))
{
    lastCommand_.sender.reserve(kMaxName);
}

GUI_Manager::~GUI_Manager() = default;

void GUI_Manager::Init()
{
    dialogs_.reset();
    DestroyChildren();
    Base_Widget::Init(*skin_);
    skin_->Create();
    skin_->Load("Data/GUI/Skin.txt");
    dialogs_ = std::make_unique<TGuiDialogs>(*this, *skin_);
}

void GUI_Manager::OnTreeChanged()
{
    names_->Invalidate();
}

Base_Widget* GUI_Manager::FindByName(std::string_view name)
{
    // Without children there is no table either: the screensaver pays nothing for its nodes' panel calls.
    return CountChildren() > 0 ? names_->Find(name) : Base_Widget::FindByName(name);
}

// The frame

void GUI_Manager::ProcessMouse(Vec2 position, bool dispatch)
{
    constexpr int kLeft = TInput::kLeftButton, kRight = TInput::kRightButton;
    const bool began =
        g_Input.Press(kLeft) == PressPhase::Began || g_Input.Press(kRight) == PressPhase::Began;
    // A press over a window, or anywhere while one is modal, is the windows' own; the rest belong to what
    // lies under them.
    if (dispatch && (GetModalChild() || IsMouseOver(position)))
        for (const int button : {kLeft, kRight})
            g_Input.ClaimPress(button, this);
    mouseState_ = NextMouseState(mouseState_, g_Input.PressOf(kLeft, this), g_Input.PressOf(kRight, this));
    PostCommand({}, GuiEvent::None);
    // A press that was taken away, or one released while the windows are hidden, lets go where no widget is
    // and so clicks nothing.
    const bool letGo = !dispatch || (mouseState_ == MouseState::LeftReleased
                                         ? g_Input.PressOf(kLeft, this) != PressPhase::Released
                                         : g_Input.PressOf(kRight, this) != PressPhase::Released);
    if (letGo && mouseState_ == MouseState::LeftReleased)
        OnLeftUp(kOffScreen);
    else if (letGo && mouseState_ == MouseState::RightReleased)
        OnRightUp(kOffScreen);
    if (!dispatch)
        return;

    OnMouseMove(position);
    if (began)
        DropFocusAwayFrom(position);
    if (mouseState_ == MouseState::LeftPressed)
        DispatchLeftPress(position);
    else if (mouseState_ == MouseState::LeftReleased && !letGo && !ReleaseHitsNewDialog())
        OnLeftUp(position);
    else if (mouseState_ == MouseState::RightPressed)
        OnRightDown(position);
    else if (mouseState_ == MouseState::RightReleased && !letGo)
        OnRightUp(position);

    if (g_FocusedWidget && g_Input.MouseWheel() != 0)
        g_FocusedWidget->OnWheel(g_Input.MouseWheel() * kWheelFactor);
    if (dialogs_)
        dialogs_->Poll();
}

int TClickCounter::Count(uint32_t time, Vec2 position)
{
    const bool repeated =
        time - lastTime_ <= GetDoubleClickTime() && Length(position - lastPosition_) <= kDoubleClickReach;
    count_ = repeated ? count_ % 3 + 1 : 1;
    lastTime_ = time;
    lastPosition_ = position;
    return count_;
}

void GUI_Manager::DispatchLeftPress(Vec2 position)
{
    clickCount_ = clicks_.Count(g_Input.Snapshot().time, position);

    if (clickCount_ == 2) {
        OnDoubleClick(position);
        mouseState_ = MouseState::DoubleClicked;
        modalAtDoubleClick_ = GetModalChild();
    } else if (clickCount_ == 3) {
        OnTripleClick(position);
        mouseState_ = MouseState::TripleClicked;
    } else {
        OnLeftDown(position);
    }
}

void GUI_Manager::DropFocusAwayFrom(Vec2 position)
{
    if (!g_FocusedWidget)
        return;
    // A press where no window is, in the 3D view, takes the keyboard from the windows, as a click outside a
    // program's windows does: Enter would go on clicking the button that was clicked last.
    const bool outsideTheWindows = !GetModalChild() && !IsMouseOver(position);
    // Many controls take no focus: a box would go on swallowing the shortcuts.
    const bool besideTheBox = g_FocusedWidget->TakesText() && !g_FocusedWidget->HitTest(position);
    if (outsideTheWindows || besideTheBox)
        g_FocusedWidget->SetFocus(false);
}

bool GUI_Manager::ReleaseHitsNewDialog() const
{
    return clickCount_ == 2 && GetModalChild() != modalAtDoubleClick_;
}

bool GUI_Manager::MayTakeKeys(const Base_Widget& widget) const
{
    // A window put up as modal is a child of the root; a button held by the mouse captures it too, and the
    // focus may stay where it is meanwhile.
    const Base_Widget* modal = GetModalChild();
    const bool modalWindow = modal && modal->GetParent() == this;
    bool insideModal = !modalWindow;
    const Base_Widget* above = &widget;
    for (; above && above != this && above->IsVisible(); above = above->GetParent())
        insideModal = insideModal || above == modal;
    return above == this && insideModal;
}

void GUI_Manager::ProcessKeyboard()
{
    // Keys go only where the user can see them go: not to a control of a hidden window, nor behind a dialog,
    // where Enter would click the button that was clicked before the dialog came up.
    if (g_FocusedWidget && !MayTakeKeys(*g_FocusedWidget))
        g_FocusedWidget->SetFocus(false);
    if (g_FocusedWidget)
        g_FocusedWidget->OnKeyboard();
    // Enter on a dialog's button would be forgotten before the next mouse pass polled for it.
    if (dialogs_)
        dialogs_->Poll();
}

void GUI_Manager::Render()
{
    g_RenderDevice.SetRenderState(D3DRS_ALPHAREF, 0);
    SetBlending(true, D3DBLEND_INVSRCALPHA);
    {
        TStateScope states;
        SetFlatStates(states);
        RenderTree(*skin_);
    }
    SetBlending(false, D3DBLEND_ONE);
}

// Commands

void GUI_Manager::PostCommand(std::string_view name, GuiEvent event)
{
    lastCommand_.sender.assign(name);
    lastCommand_.event = event;
}

bool GUI_Manager::WasCommand(std::string_view name, GuiEvent event) const
{
    return lastCommand_.event == event && lastCommand_.sender == name;
}

bool GUI_Manager::WasClicked(std::string_view name) const
{
    return WasCommand(name, GuiEvent::Click) || WasCommand(name, GuiEvent::Enter);
}

bool GUI_Manager::IsMouseOver(Vec2 position) const
{
    for (int i = 0; i < CountChildren(); ++i)
        if (GetChild(i)->IsVisible() && GetChild(i)->HitTest(position))
            return true;
    return IsDialogOpen();
}

bool GUI_Manager::IsEditingText() const
{
    if (!g_FocusedWidget || !g_FocusedWidget->TakesText())
        return false;
    // A box of a panel hidden further up types nothing; it keeps the focus until the keys are next given out.
    const Base_Widget* widget = g_FocusedWidget;
    while (widget && widget != this && widget->IsVisible())
        widget = widget->GetParent();
    return widget == this;
}

// Dialogs

void GUI_Manager::ShowModal(std::string_view name, bool on)
{
    Base_Widget* widget = on ? FindByName(name) : nullptr;
    // What a press under way was doing ends with the window's coming: the press is not the window's.
    if (widget && widget != GetModalChild())
        g_Input.EndPresses();
    SetModal(widget);
    if (widget)
        widget->SetActive(true);
}

void GUI_Manager::OpenColorPicker(float* red, float* green, float* blue)
{
    if (dialogs_)
        dialogs_->OpenColorPicker({red, green, blue});
}

void GUI_Manager::OpenTextBox(std::string_view caption, std::string* text, size_t maxLength, InputMode mode)
{
    if (dialogs_)
        dialogs_->OpenTextBox(caption, *text, maxLength, mode);
}

void GUI_Manager::CloseDialogs()
{
    if (dialogs_)
        dialogs_->Close();
}

bool GUI_Manager::IsDialogOpen() const
{
    return dialogs_ && dialogs_->IsOpen();
}
