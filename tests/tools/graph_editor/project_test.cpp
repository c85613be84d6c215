/*
 * Tests the editor's graph project: what deleting, renaming, copying and adding do to the links,
 * default links and start node that refer to nodes by name or by index. Most cases change a small
 * graph in memory and compare it with the expected one. The last two also write files, to see
 * which clips are accepted and that a project survives loading and saving.
 */
#include "content/bake/kit/mesh_files.h"
#include "engine/base/xml_reader.h"
#include "tools/graph_editor/anim_graph_editor.h"

#include <gtest/gtest.h>

namespace {

// Default links are indices into a node's own list: that of "a" is its fourth link, to "c", and
// that of "c" is its first, to "b". A deletion therefore has to move them.
TGraphProject Triangle()
{
    return {{.startNode = "a",
             .nodes = {{.name = "a", .defLink = 3, .links = {{"1", "b"}, {"2", "b"}, {"3", "a"}, {"4", "c"}}},
                       {.name = "b", .links = {{"5", "c"}}, .events = {{}}},
                       {.name = "c", .defLink = 0, .links = {{"6", "b"}, {"7", "a"}}}}}};
}

TEST(GraphProject, RemovingLinksKeepsTheDefaultOnTheSameLink)
{
    TGraphProject project = Triangle();
    // Without "b" the node "a" loses its links 0 and 1, so its default moves from 3 to 1. "c"
    // moves to index 1.
    project.DeleteNode(1);
    EXPECT_EQ(project.Node(0).links, (std::vector<TAnimLink>{{"3", "a"}, {"4", "c"}}));
    EXPECT_EQ(project.Node(0).defLink, 1);
    EXPECT_EQ(project.Node(1).defLink, kNone) << "its default link led to the deleted node";
    project.DeleteLink(0, 0);
    EXPECT_EQ(project.Node(0).defLink, 0);

    // Index 0 twice, because "c" takes the place of "a" after the first call. With no node left
    // the start is empty.
    project.DeleteNode(0);
    project.DeleteNode(0);
    EXPECT_EQ(project.startNode, "");
}

TEST(GraphProject, RenamingTakesTheLinksAndTheStartAlong)
{
    TGraphProject project = Triangle();
    // Refused because names are compared without regard to case and "b" is taken. A refused name
    // must leave the project as it was.
    EXPECT_FALSE(project.RenameNode(0, "B"));
    EXPECT_FALSE(project.RenameNode(0, ""));
    EXPECT_EQ(project, Triangle());

    const std::string longest(kMaxAnimName, 'x');
    // The name is cut to kMaxAnimName characters, and the start and the link from "c" must carry
    // the cut name, not the one that was passed.
    EXPECT_TRUE(project.RenameNode(0, longest + "tail"));
    EXPECT_EQ(project.startNode, longest);
    EXPECT_EQ(project.Node(2).links[1].target, longest);
    EXPECT_EQ(project.Node(2).links[0].target, "b");
}

TEST(GraphProject, NewNodesGetUnusedNames)
{
    TGraphProject project;
    project.AddLogicNode({});
    EXPECT_TRUE(project.nodes.empty()) << "there is no start node yet";

    project = Triangle();
    project.Node(1).sequence = 4;
    ASSERT_TRUE(project.RenameNode(2, "Node0"));
    // "Node0" is taken, so the copy becomes "Node1" and the counter ends at 2. The copy keeps the
    // sequence of "b" but neither its link nor its event.
    project.CopyNode(1);
    EXPECT_EQ(project.nodes.back(), (TAnimNode{.name = "Node1", .sequence = 4, .position = {0.52f, 0.52f}}));
    EXPECT_EQ(project.counter, 2);
}

// A file may give nodes one name, and nodes without one all get the same: each needs its own to be linked to.
TEST(GraphProject, NodesOfOneNameEachGetTheirOwn)
{
    TGraphProject project = {{.startNode = "Node0",
                              .nodes = {{.name = "Node0"},
                                        {.name = "a", .links = {{.target = "Node0"}}},
                                        {.name = "node0"},
                                        {.name = "Node0"},
                                        {.name = "A"}},
                              .counter = 0}};
    // The first holder of a name keeps it. "node0", the second "Node0" and "A" differ from earlier
    // names at most in case, so these three are renamed, in the order of the list.
    EXPECT_EQ(project.NameDuplicates(), (std::vector<std::string>{"Node1", "Node2", "Node3"}));
    std::string names;
    for (const TAnimNode& node : project.nodes)
        names += node.name + " ";
    EXPECT_EQ(names, "Node0 a Node1 Node2 Node3 ");
    EXPECT_EQ(project.Node(1).links.at(0).target, "Node0") << "a link leads where the player took it";
    EXPECT_EQ(project.startNode, "Node0");
    EXPECT_EQ(project.NameDuplicates(), std::vector<std::string>{});
}

TEST(GraphProject, OnlyClipFilesBecomeSequences)
{
    Bytes clip = EncodeESA({.length = 100, .step = 100});
    ASSERT_TRUE(WriteFileBytes("Data/good.esa", clip));
    // The player goes by the name's extension alone.
    ASSERT_TRUE(WriteFileBytes("Data/good.bin", clip));
    ASSERT_TRUE(WriteFileBytes("Data/skeletal.efa", clip));
    // One changed byte is enough for the file to be refused, although its extension is right.
    ++clip[4];
    ASSERT_TRUE(WriteFileBytes("Data/newer.esa", clip));

    // "gone.esa" is in the list already, so it is found at index 0 without a file on disk.
    // "good.esa" is added as 1, and its second use gives the same index.
    TGraphProject project = {{.sequences = {{"gone.esa", "\\Data\\"}}}};
    const std::pair<const char*, int> cases[] = {
        {"good.esa", 1}, {"newer.esa", kNone}, {"missing.esa", kNone}, {"gone.esa", 0},
        {"good.esa", 1}, {"good.bin", kNone},  {"skeletal.efa", kNone}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(project.UseClip({name, "\\Data\\"}), index) << name;
    EXPECT_EQ(project.sequences.size(), 2u);
}

TEST(GraphFiles, MissingClipsKeepTheirPlaceAndABadFileChangesNothing)
{
    TAnimGraphFile graph = Triangle();
    graph.sequences = {{"missing.esa"}, {"also missing.efa"}};
    // Refers to the second clip by index, which would point elsewhere if missing clips were
    // dropped on loading.
    graph.nodes[2].sequence = 1;
    ASSERT_TRUE(WriteAnimGraph("first.eap", graph));
    ASSERT_TRUE(WriteFileBytes("scene.eap", AsBytes("<Scene></Scene>")));

    CAnimGraphEditor editor;
    EXPECT_TRUE(editor.LoadProject("first.eap"));
    EXPECT_FALSE(editor.LoadProject("scene.eap"));
    EXPECT_FALSE(editor.SaveProject("no such folder/second.eap"));
    // Comes after a load and a save that failed, so the comparison below shows that neither
    // touched the project loaded first.
    EXPECT_TRUE(editor.SaveProject("second.eap"));
    EXPECT_EQ(ReadAnimGraph(TXmlDocument::FromFile("second.eap")), graph);
}

} // namespace
