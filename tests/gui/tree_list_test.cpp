/*
 * Checks the tree list: its sorted contents, editing by path, selecting, expanding, moving entries
 * by a drag with Shift, and scrolling. The fixture builds one small tree, and the tests compare it
 * as a single line of text made by walking the manager's enumeration. Mouse steps name visible
 * rows, so expanding, removing or scrolling changes which entry a row number means.
 */
#include "engine/base/text.h"
#include "tests/gui/showcase.h"

namespace {

/// Shows A, A/B, x, C, top at first; the leaf y is in the collapsed B.
class TreeList : public TShowcaseTest {
protected:
    // Too large for 32 bits on a 64-bit platform, so a value narrowed on its way through the tree
    // would show.
    static constexpr intptr_t kPointerSized = INTPTR_MAX - 5;

    void SetUp() override
    {
        TShowcaseTest::SetUp();
        tree = &Widget("Tree");
        tree->AddTreePath("C");
        // Creates the missing folders A and A/B on the way. A backslash separates folders as well
        // as a slash does.
        tree->AddTreeLeaf("A\\B", "y", 2);
        tree->AddTreeLeaf("", "top", 3);
        tree->AddTreeLeaf("A", "x", kPointerSized);
        // Paths are matched without regard to case, so this opens A.
        tree->SetTreeItemExpanded("a", true);
    }

    // Writes a folder as its path and a leaf as path:text, so a leaf at the top level reads
    // ":top". Starting from a path limits the walk to that folder.
    std::string Contents(std::string_view from = "")
    {
        std::string text;
        g_GUIManager.BeginTreeEnumByName("Tree", from);
        while (const auto entry = g_GUIManager.NextTreeEnumByName("Tree"))
            text += entry->path + (entry->text.empty() ? " " : ":" + entry->text + " ");
        return text;
    }

    Vec2 Row(int row) { return gui.PointOfRow("Tree", row); }

    void ShiftDrag(int from, int to)
    {
        gui.SetKey(DIK_LSHIFT, true);
        gui.Drag(Row(from), Row(to));
        gui.SetKey(DIK_LSHIFT, false);
    }

    Base_Widget* tree = nullptr;
};

TEST_F(TreeList, KeepsItsContentsSortedAndEditsThemByPath)
{
    tree->AddTreeLeaf("A", "w", 0);
    EXPECT_EQ(Contents(), ":top A A:w A:x A/B A/B:y C ");
    EXPECT_EQ(Contents("a/b"), "A/B A/B:y ");

    // A sibling's name in another case, the folder's own name and an empty one all leave the tree
    // as it was.
    for (const char* refused : {"c", "A", ""})
        tree->RenameTreeItem("A", refused);
    tree->RenameTreeItem("A", "Z");
    tree->RemoveTreeLeaf("w", "Z");
    tree->RemoveTreeItem("Z/B");
    tree->RemoveTreeItem("nowhere");
    EXPECT_EQ(Contents(), ":top Z Z:x C ");
}

TEST_F(TreeList, PressSelectsAndTheBoxExpands)
{
    gui.Click(Row(2));
    gui.Click(Row(2), 2);
    // Row 2 is x. Clicking it again selects nothing new, so three clicks give one
    // SelectionChanged, and the quick pair adds the DoubleClick.
    EXPECT_EQ(tree->GetTreeSelection(), (TTreeEntry{"x", "A", kPointerSized}));
    EXPECT_EQ(gui.TakeCommands(),
              (Commands{{"Tree", GuiEvent::SelectionChanged}, {"Tree", GuiEvent::DoubleClick}}));

    gui.Click(Row(1));
    EXPECT_EQ(tree->GetTreeSelection(), (TTreeEntry{"", "A/B", 0}));
    EXPECT_FALSE(tree->IsTreeItemExpanded("A/B"));
    // Hits the box in front of A/B, which opens it; y then takes row 2, where x was.
    gui.Click(Vec2{tree->GetAbsolutePos().x + GuiX(35), Row(1).y});
    gui.Click(Row(2));
    EXPECT_EQ(tree->GetTreeSelection(), (TTreeEntry{"y", "A/B", 2}));

    // Takes the selected y along, so the selection has to become empty.
    tree->RemoveTreeItem("A");
    EXPECT_EQ(tree->GetTreeSelection(), TTreeEntry());
    gui.Click(Row(0));
    gui.Click(Row(7));
    EXPECT_EQ(tree->GetTreeSelection(), TTreeEntry()) << "below the last row";
}

TEST_F(TreeList, ShiftDragMovesFoldersAndLeaves)
{
    // The numbers are rows: 0 is A, 1 is A/B, 2 is x, 3 is C and 4 is top; 7 and 8 lie below the
    // last.
    const struct {
        int from, to;
        const char* result;
    } cases[] = {
        {0, 1, ":top A A:x A/B A/B:y C "}, // into its own child: refused
        {0, 3, ":top C C/A C/A:x C/A/B C/A/B:y "},
        {3, 2, ":top A A:x A/B A/B:y A/C "}, // onto a leaf: into that leaf's folder
        {1, 8, ":top A A:x B B:y C "},       // onto nothing: to the top level
        {4, 1, "A A:x A/B A/B:top A/B:y C "},
        {2, 8, ":top :x A A/B A/B:y C "},
    };
    for (const auto& [from, to, result] : cases) {
        // Each move changes the tree, so every case starts from a new one.
        SetUp();
        ShiftDrag(from, to);
        EXPECT_EQ(Contents(), result) << from << " to " << to;
    }
    // The tree is still as the last case left it, so that result is expected again.
    gui.Drag(Row(0), Row(2));
    EXPECT_EQ(Contents(), cases[5].result) << "without Shift";
}

TEST_F(TreeList, WheelScrollsWithoutSelecting)
{
    for (int i = 10; i < 30; ++i)
        tree->AddTreeLeaf("", Format("z%i", i), i);
    // 25 is the five rows shown at first and the twenty new leaves.
    EXPECT_EQ(tree->GetChild(0)->GetScrollRange(), 25 + 1 - 9);
    gui.Click(Row(0));
    gui.TakeCommands();
    gui.Wheel(-7);
    gui.Wheel(1);
    EXPECT_EQ(gui.TakeCommands(), Commands());
    EXPECT_EQ(tree->GetTreeSelection().path, "A");
    // Seven rows down and one up leave the tree scrolled by six: past the five first rows and z10,
    // so row 0 shows z11.
    gui.Click(Row(0));
    EXPECT_EQ(tree->GetTreeSelection().value, 11);
}

} // namespace
