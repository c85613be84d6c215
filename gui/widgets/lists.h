#pragma once

#include "gui/widget.h"

class GUI_ScrollBar;
enum class SkinElement;

/// What a list box and a combo box share: items of at most 127 characters, one of them selected, and a scroll
/// bar. Any change of the items or the size scrolls back to the top; removing an item leaves the selected
/// index.
class GUI_ItemList : public Base_Widget {
public:
    static constexpr size_t kMaxItemText = 127;

    bool CanFocus() const override { return true; }
    void SetWidth(float width) override;
    void SetHeight(float height) override;

    void AddItem(std::string_view text) override;
    const std::string& GetItemText(int index) const override;
    void RemoveItem(int index) override;
    int GetItemCount() const override { return int(items_.size()); }
    int GetSelected() const override { return selection_; }
    void SetSelected(int index) override;
    void ClearItems() override;

protected:
    /// Selects the item nearest to `index`, or none in an empty list. True when that is another than before.
    bool SelectNearest(double index);
    /// The index, not limited to the items, of the row at the height `y` in the screen area `rows`.
    double RowAt(TGuiRect rows, float y) const;
    void DrawSelectionBar(const GUI_Skin& skin, SkinElement bar, TGuiRect clip, TGuiRect rows, float z) const;
    void DrawItems(const GUI_Skin& skin, TGuiRect clip, TGuiRect rows, float z) const;

    GUI_ScrollBar* scrollBar_ = nullptr;

private:
    std::vector<std::string> items_;
    int selection_ = -1;
};

/// Reports when a press or the wheel changes the selection.
class GUI_ListBox : public GUI_ItemList {
public:
    void Init(const GUI_Skin& skin) override;
    void UpdateLayout() override;
    void Draw(const GUI_Skin& skin) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;
    void OnWheel(float delta) override;
};

/// One press opens the list, the pointer selects, and the next press closes it and reports if the selection
/// changed. While it is open its height includes the list, and it has the mouse.
class GUI_ComboBox : public GUI_ItemList {
public:
    static constexpr float kDropHeight = GuiY(95);

    void Init(const GUI_Skin& skin) override;
    TGuiRect GetClientRect(bool inner) const override;
    void UpdateLayout() override;
    void Draw(const GUI_Skin& skin) override;
    void OnMouseMove(Vec2 point) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;

private:
    /// Both on the screen.
    TGuiRect Box() const;
    TGuiRect Drop() const;

    float arrowWidth_ = 0;
    bool open_ = false;
    bool justOpened_ = false;
    int selectionWhenOpened_ = -1;
};
