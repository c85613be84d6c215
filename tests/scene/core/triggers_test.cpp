/*
 * Checks when the two kinds of trigger send their commands, to whom and in which order, and that
 * their values survive the panel, saving and copying. Listener nodes A, B and C append whatever
 * they receive to one shared string. A test advances the scene for a given time and compares that
 * string with the expected sequence. The tests that save clear the scene first, which removes the
 * listeners.
 */
#include "gui/gui_manager.h"
#include "scene/nodes/triggers/triggers.h"
#include "tests/support/scene/scene_test.h"

namespace {

// Shared by the listeners, so its order is the order of arrival across all of them.
std::string g_Heard;

struct TListener : TNode {
    const TNode_Desc* GetDesc() const override { return &TNode_Triger_Desc; }
    void Command(std::string_view verb, TCommandParams params) override
    {
        // Writes name, verb and fifth parameter, so "go" with p5 "!" sent to A reads "Ago! ".
        g_Heard += Name + std::string(verb) + params[4] + " ";
    }
};

struct Triggers : TSceneTest {
    void SetUp() override
    {
        TSceneTest::SetUp();
        for (const char* name : {"A", "B", "C"})
            g_SceneManager.AddNode(MakeNode<TListener>()).Name = name;
    }

    // Gives only what arrives within this span, since the log is emptied first. Small steps of
    // 0.01 s keep the sending times close to the nominal ones.
    static std::string HeardIn(float seconds)
    {
        g_Heard.clear();
        Advance(seconds, 0.01f);
        return g_Heard;
    }

    static std::string Entry(const char* target, const std::string& rest = "")
    {
        return "<command>" + Val("Node", target) + rest + "</command>";
    }

    // Names the two commands "+" and "-", so a log such as "A+ B- " shows which command went to
    // which target.
    static TNode_DualTriger& AddDual(const std::string& properties)
    {
        return Load<TNode_DualTriger>("DualTriger", "dual",
                                      Val("cmd1_name", "+") + Val("cmd2_name", "-") + properties);
    }
};

} // namespace

TEST_F(Triggers, APlainOneFiresOnceForEachActivationAndOnlyInPlay)
{
    auto& trigger = Load<TNode_Triger>(
        "Triger", "t", Val("TimeToSend", 2) + Entry("a", Val("command", "go") + Val("p5", "!")));
    // Activated before Start, the trigger must stay silent even though three seconds exceed its
    // two.
    trigger.SetActive(true);
    EXPECT_EQ(HeardIn(3), "");
    g_SceneManager.Start();
    EXPECT_EQ(HeardIn(1.9f), "");
    // The time runs on from 1.9 s to 6.9 s, yet the trigger sends just once.
    EXPECT_EQ(HeardIn(5), "Ago! ");

    // The trigger now reactivates itself each time it fires. In 4.5 s it fires at 2 s and 4 s,
    // hence two messages.
    trigger.Entries.push_back({"t", "Activate"});
    Send("t", "Activate");
    EXPECT_EQ(HeardIn(4.5f), "Ago! Ago! ");
}

TEST_F(Triggers, ADualOneWalksItsTargets)
{
    const std::string three = Entry("A") + Entry("B") + Entry("C");
    // With both commands sent together, each step gives "+" to one target and "-" to the next,
    // wrapping from C to A. Without CycleWork the walk ends after "C+ A-", with it "A+ B-"
    // follows. With SendBothCmd off, a target gets both commands before the next has its turn. A
    // single target is its own successor, and its overlong parameter arrives cut short. Without
    // targets nothing is sent.
    const struct {
        std::string properties;
        const char* heard;
    } cases[] = {
        {three + Val("CycleWork", 0), "A+ B- B+ C- C+ A- "},
        {three, "A+ B- B+ C- C+ A- A+ B- "},
        {three + Val("SendBothCmd", 0) + Val("delay2", 0.25), "A+ A- B+ B- C+ C- "},
        {Entry("A") + Val("CycleWork", 0) + Val("cmd2_p5", std::string(40, 'x')),
         "A+ A-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx "},
        {"", ""},
    };
    for (const auto& [properties, heard] : cases) {
        TNode& dual = AddDual(properties);
        g_SceneManager.Start();
        EXPECT_EQ(HeardIn(4.5f), heard);
        g_SceneManager.Stop();
        g_SceneManager.DeleteNode(dual);
    }
}

TEST_F(Triggers, ADualOneResumesOnlyWhenItCycles)
{
    TNode_DualTriger& dual = AddDual(Entry("A") + Entry("B") + Entry("C"));
    g_SceneManager.Start();
    // Moves past the first pair, "A+ B-"; the returned log is not needed.
    HeardIn(1.5f);
    Send("dual", "Activate");
    // Activating again carries on at B instead of starting over at A.
    EXPECT_EQ(HeardIn(1), "B+ C- ");
    dual.CycleWork = false;
    Send("dual", "Activate");
    // C would be next, but without cycling an activation begins at the first target.
    EXPECT_EQ(HeardIn(1.5f), "A+ B- ");
}

TEST_F(Triggers, ThePanelKeepsEachEntryApartAndCopiesSurviveASave)
{
    // Removes the listeners before the scene is saved.
    g_SceneManager.Clear();
    auto& trigger = Add<TNode_Triger>("Triger");
    OpenPanel(trigger);
    for (const char* target : {"first", "second"}) {
        g_GUIManager.PostCommand("IDTRG_Add", GuiEvent::Click);
        PanelFrame();
        // Replaces the click, so that the next frame reads the typed target and does not add
        // another entry.
        g_GUIManager.PostCommand("", GuiEvent::None);
        g_GUIManager.SetTextByName("IDTRG_Node", target);
        PanelFrame();
    }
    // Deletes the first row, so only "second" may be left in the copy.
    g_GUIManager.SetSelectedByName("IDTRG_CList", 0);
    g_GUIManager.PostCommand("IDTRG_CList", GuiEvent::SelectionChanged);
    PanelFrame();
    g_GUIManager.PostCommand("IDTRG_Del", GuiEvent::Click);
    PanelFrame();

    g_SceneManager.AddNode(CloneNode(trigger)).Name = "copy";
    g_SceneManager.AddNode(CloneNode(AddDual(Entry("A") + Val("delay1", 7)))).Name = "dual copy";
    SaveAndLoadAgain();
    const auto& entries = static_cast<TNode_Triger*>(FindNodeByName("copy"))->Entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Node, "second");
    const auto& dual = *static_cast<TNode_DualTriger*>(FindNodeByName("dual copy"));
    EXPECT_TRUE(dual.delay1 == 7 && dual.cmd2.name == "-" && dual.Entries.at(0).Node == "A");
}

TEST_F(Triggers, EveryValueSurvivesASaveAndACopy)
{
    g_SceneManager.Clear(); // the listeners are no nodes of a file
    const std::string all = Val("command", "go") + Val("p1", "1") + Val("p2", "2") + Val("p3", "3") +
                            Val("p4", "4") + Val("p5", "5");
    Load("Triger", "plain", At({1, 2, 3}) + Val("TimeToSend", 2.5) + Entry("A", all) + Entry("B"));
    std::string dualValues = Val("delay1", 0.5) + Val("delay2", 0.25) + Val("CycleWork", 0) +
                             Val("SendBothCmd", 0) + Entry("A") + Entry("C");
    // Each parameter holds its own name, so one read from the wrong place gives a different text
    // in the comparison.
    for (const char* name : {"cmd1_p1", "cmd1_p2", "cmd1_p3", "cmd1_p4", "cmd1_p5", "cmd2_p1", "cmd2_p2",
                             "cmd2_p3", "cmd2_p4", "cmd2_p5"})
        dualValues += Val(name, name);
    AddDual(dualValues);

    // Both flags share one expected value, because saving keeps them and copying does not. A
    // failed ASSERT in here leaves only the lambda, and the test goes on.
    const auto expectValues = [](bool flagsOfANewNode) {
        const auto& plain = *static_cast<TNode_Triger*>(FindNodeByName("plain"));
        // 2.5, like 0.5 and 0.25 below, is exact as a float, so comparing for equality is sound.
        EXPECT_EQ(ToVec4(plain.Position(), plain.TimeToSend), (Vec4{1, 2, 3, 2.5f}));
        ASSERT_EQ(plain.Entries.size(), 2u);
        const TNodeCommand& first = plain.Entries[0];
        EXPECT_EQ(first.Node + first.command + first.params[0] + first.params[1] + first.params[2] +
                      first.params[3] + first.params[4] + plain.Entries[1].Node,
                  "Ago12345B");

        const auto& dual = *static_cast<TNode_DualTriger*>(FindNodeByName("dual"));
        EXPECT_EQ(dual.cmd1.name + dual.cmd1.p1 + dual.cmd1.p5 + dual.cmd2.name + dual.cmd2.p2 + dual.cmd2.p4,
                  "+cmd1_p1cmd1_p5-cmd2_p2cmd2_p4");
        EXPECT_EQ((Vec2{dual.delay1, dual.delay2}), (Vec2{0.5f, 0.25f}));
        EXPECT_EQ(dual.CycleWork, flagsOfANewNode);
        EXPECT_EQ(dual.SendBothCmd, flagsOfANewNode);
        ASSERT_EQ(dual.Entries.size(), 2u);
        EXPECT_EQ(dual.Entries[0].Node + dual.Entries[1].Node, "AC");
    };
    SaveAndLoadAgain();
    expectValues(false);

    for (const char* name : {"plain", "dual"}) {
        TNode& original = *FindNodeByName(name);
        // The copy takes over the name before the original goes, so later lookups by name can find
        // only the copy.
        g_SceneManager.AddNode(CloneNode(original)).Name = name;
        g_SceneManager.DeleteNode(original);
    }
    SaveAndLoadAgain();
    expectValues(true); // a copied dual trigger starts with the flags of a new one
}
