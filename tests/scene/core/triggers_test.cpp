#include "gui/gui_manager.h"
#include "scene/nodes/triggers/triggers.h"
#include "tests/support/scene/scene_test.h"

namespace {

std::string g_Heard;

struct TListener : TNode {
    const TNode_Desc* GetDesc() const override { return &TNode_Triger_Desc; }
    void Command(std::string_view verb, TCommandParams params) override
    {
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
    trigger.SetActive(true);
    EXPECT_EQ(HeardIn(3), "");
    g_SceneManager.Start();
    EXPECT_EQ(HeardIn(1.9f), "");
    EXPECT_EQ(HeardIn(5), "Ago! ");

    trigger.Entries.push_back({"t", "Activate"});
    Send("t", "Activate");
    EXPECT_EQ(HeardIn(4.5f), "Ago! Ago! ");
}

TEST_F(Triggers, ADualOneWalksItsTargets)
{
    const std::string three = Entry("A") + Entry("B") + Entry("C");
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
    HeardIn(1.5f);
    Send("dual", "Activate");
    EXPECT_EQ(HeardIn(1), "B+ C- ");
    dual.CycleWork = false;
    Send("dual", "Activate");
    EXPECT_EQ(HeardIn(1.5f), "A+ B- ");
}

TEST_F(Triggers, ThePanelKeepsEachEntryApartAndCopiesSurviveASave)
{
    g_SceneManager.Clear();
    auto& trigger = Add<TNode_Triger>("Triger");
    OpenPanel(trigger);
    for (const char* target : {"first", "second"}) {
        g_GUIManager.PostCommand("IDTRG_Add", GuiEvent::Click);
        PanelFrame();
        g_GUIManager.PostCommand("", GuiEvent::None);
        g_GUIManager.SetTextByName("IDTRG_Node", target);
        PanelFrame();
    }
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
