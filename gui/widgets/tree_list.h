#pragma once

#include "gui/widget.h"
#include "gui/widgets/tree_item.h"

class GUI_ScrollBar;

/// Folders with leaves in them. The box before a folder expands it, the wheel scrolls, and with left Shift
/// held a row is dragged into another folder. Reports a press on another row than before, and a double click.
///
/// Adding creates the folders of a path, comparing names exactly; everything else finds a folder without
/// regard to case, and does nothing without one.
class GUI_TreeList : public Base_Widget {
public:
    void Init(const GUI_Skin& skin) override;
    bool CanFocus() const override { return true; }
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    /// Scrolls back to the top.
    void UpdateLayout() override;
    void Draw(const GUI_Skin& skin) override;

    void ClearItems() override;
    void AddTreePath(std::string_view path) override;
    void AddTreeLeaf(std::string_view path, std::string_view text, intptr_t value) override;
    void RenameTreeItem(std::string_view path, std::string_view newName) override;
    bool IsTreeItemExpanded(std::string_view path) const override;
    void SetTreeItemExpanded(std::string_view path, bool expanded) override;
    void RemoveTreeItem(std::string_view path) override;
    /// A path that leads nowhere means the top level.
    void RemoveTreeLeaf(std::string_view text, std::string_view path) override;
    /// The selected row, when it is a leaf; the selection is then cleared. Leaves may share a text.
    void RemoveSelectedTreeLeaf() override;
    TTreeEntry GetTreeSelection() const override;
    /// Takes the entries as they are now. A path that leads nowhere means the whole tree.
    void BeginTreeEnum(std::string_view path) override;
    std::optional<TTreeEntry> NextTreeEnum() override;

    void OnMouseMove(Vec2 point) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;
    void OnDoubleClick(Vec2 point) override;
    void OnWheel(float delta) override;

private:
    using TRow = GUI_TreeItem::TRow;

    std::vector<TRow> Rows() const;
    GUI_TreeItem& ItemOrRoot(std::string_view path) const;
    /// The row at the height of `point`, which has no item below the last. Notes its index.
    TRow TouchRow(Vec2 point);
    void PressRow(Vec2 point);
    void Drop();
    void UpdateLayoutInPlace();
    void DrawRow(const GUI_Skin& skin, TGuiRect clip, TRow row, Vec2 start) const;

    const std::unique_ptr<GUI_TreeItem> root_ = std::make_unique<GUI_TreeItem>();
    GUI_ScrollBar* scrollBar_ = nullptr;
    TRow selected_, dropTarget_;
    int touchedIndex_ = -1;
    /// Where the mouse is while a row is dragged.
    std::optional<Vec2> dragPoint_;
    /// What NextTreeEnum has yet to give, last first.
    std::vector<TTreeEntry> enumeration_;
};
