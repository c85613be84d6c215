// A graph file made by hand or by another version, as the editor loads and saves it.
#include "engine/base/xml_reader.h"
#include "engine/formats/graph_file.h"
#include "engine/system/files.h"
#include "tests/e2e/graph_editor/graph_user.h"

namespace {

constexpr Vec2 kLeft = {0.15f, 0.25f}, kLowerRight = {0.85f, 0.55f};
constexpr Vec2 kNewArrow = {0.5f, 0.4f};

// Links find their node by its name, so the two nodes without one must each get a name of their own.
TEST(GraphEditorFile, KeepsWhatItDoesNotReadAndGivesEachNodeAName)
{
    ASSERT_TRUE(
        WriteFileBytes("Data/Meshes/hand.eap",
                       AsBytes("<AnimGraph><Author val='me'/><StartNode val='A'/>"
                               "<AnimNode><Name val='A'/><x val='0.15'/><y val='0.25'/><Colour val='red'/>"
                               "<AnimLink><AnimNode val='Node0'/><Weight val='2'/></AnimLink></AnimNode>"
                               "<AnimNode><x val='0.85'/><y val='0.25'/></AnimNode>"
                               "<AnimNode><x val='0.85'/><y val='0.55'/></AnimNode></AnimGraph>")));
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    user.ChooseFile("IDCP_Load", "Select AnimProject to Load", "hand.eap");
    user.Answer("Warning!"); // that the nodes are given names
    ASSERT_TRUE(user.SeenWithinFrames(Bare(kNewArrow)));
    user.Until(Covered(kNewArrow), [&] { user.Drag(kLeft, kLowerRight, PointerButton::Right); });
    user.ChooseFile("IDCP_Save", "Select AnimProject to Save", "handmade");
    user.Until([&] { return !user.Editor.Window("Brimwork"); }, [&] { user.Click("IDCP_Quit"); });
    EXPECT_EQ(user.Editor.WaitForExit(), 0u) << "saved, so nothing to ask about";

    const auto saved = ReadAnimGraph(TXmlDocument::FromFile("Data/Meshes/handmade.eap"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->nodes.size(), 3u);
    const TAnimNode& a = saved->nodes[0];
    EXPECT_EQ(saved->nodes[1].name, "Node0") << "the first keeps the name that the link gave it";
    EXPECT_NE(saved->nodes[2].name, "Node0");
    ASSERT_EQ(a.links.size(), 2u);
    EXPECT_EQ(a.links[0].target, "Node0");
    EXPECT_EQ(a.links[1].target, saved->nodes[2].name) << "the new link leads to the node it was drawn to";

    const auto kept = [](const std::vector<TXmlCopy>& elements) {
        return elements.size() == 1 ? elements[0].name + "=" + elements[0].attributes.at(0).second : "";
    };
    EXPECT_EQ(kept(saved->kept), "Author=me");
    EXPECT_EQ(kept(a.kept), "Colour=red");
    EXPECT_EQ(kept(a.links[0].kept), "Weight=2");
}

} // namespace
