/*
 * Tests how clips interpolate between keys and how a graph moves from clip to clip. The fixture's
 * Load writes clip and graph files to disk, ties the COMMAND event to the string `fired`, and
 * loads the graph through g_AnimManager. The tests then advance time with Update and look at the
 * current node, at `fired`, or at the bone's position, which tells the clip that plays and how far
 * it has come. Clip times are in thousandths of a second, those given to Update in seconds.
 */
#include "content/bake/kit/mesh_files.h"
#include "engine/base/math.h"
#include "engine/mesh/anim_graph.h"
#include "engine/mesh/anim_manager.h"
#include "tests/support/near.h"

#include <set>

namespace {

/// One bone that moves evenly from `from` to `to`.
Bytes Slide(int length, Vec3 from, Vec3 to)
{
    // The second number is kept at 1 or more, for the sake of the clip of length 0.
    return EncodeESA(
        {length, std::max(length, 1), {{"bone", -1, {{0, from}, {length, to}}, {{0}, {length}}}}});
}

class AnimGraph : public testing::Test {
protected:
    /// The sequences that Load gives every graph.
    enum Clip { kAlongX, kUp, kEmpty, kMissing };

    void Load(std::vector<TAnimNode> nodes, const std::string& start = "")
    {
        ASSERT_TRUE(WriteFileBytes("along.esa", Slide(1000, {}, {10, 0, 0})));
        ASSERT_TRUE(WriteFileBytes("up.ESA", Slide(1000, {0, 8, 0}, {0, 8, 0})));
        ASSERT_TRUE(WriteFileBytes("empty.esa", Slide(0, {}, {})));
        // skipped.txt takes no place in the numbering, so up.ESA is number 1, kUp. no.efa is not
        // written to disk, which makes kMissing a clip that cannot be loaded.
        ASSERT_TRUE(WriteAnimGraph("test.eap", {start,
                                                std::move(nodes),
                                                {{"along.esa", "\\"},
                                                 {"skipped.txt", "\\"},
                                                 {"up.ESA", "\\"},
                                                 {"empty.esa", "\\"},
                                                 {"no.efa", "\\"}}}));
        // Parameter 6, if given, names a link to follow from inside the handler, while the graph
        // is still in its Update.
        graph.RegisterEvent("COMMAND", [this](const TAnimEventParameters& parameters) {
            fired += parameters[0];
            if (!parameters[6].empty())
                graph.TriggerLink(parameters[6]);
        });
        g_AnimManager.LoadGraph("test.eap", "", graph);
    }

    std::string Current() const { return graph.CurrentNode()->name; }

    Vec3 BonePosition()
    {
        graph.EvaluateBones();
        return graph.Bones()[0].skinning.Translation();
    }

    TAnimGraph graph;
    std::string fired;
};

} // namespace

TEST(AnimClip, InterpolatesBetweenKeysAndHoldsTheLast)
{
    const Quat quarterTurn = RotationOf(RotationY(kPi / 2));
    const std::vector<TPositionKey> keys = {{0, {1, 0, 0}}, {40, {2, 0, 0}}, {50, {2, 4, 0}}};
    TESAAnimClip bones;
    ASSERT_TRUE(
        bones.Load(EncodeESA({50, 40, {{"b", -1, keys, {{0}, {40}, {50, quarterTurn}}}, {"keyless"}}})));
    EXPECT_EQ(bones.GetBoneMatrix(0, 0), TranslationMatrix({1, 0, 0}));
    // 45 is halfway between the keys at 40 and 50: y is half of 4, and half of the quarter turn is
    // done.
    EXPECT_TRUE(Near(bones.GetBoneMatrix(45, 0), WithTranslation(RotationY(kPi / 4), {2, 2, 0})));
    for (const float late : {50.0f, 70.0f, 1e12f})
        EXPECT_TRUE(Near(bones.GetBoneMatrix(late, 0), WithTranslation(RotationY(kPi / 2), {2, 4, 0})));
    // Bone 1 is the one without keys; -1 and 2 are outside the list.
    for (const int bone : {-1, 1, 2})
        EXPECT_EQ(bones.GetBoneMatrix(10, bone), Mat4());

    TEFAAnimClip vertices;
    const TVertexTrack track = {keys, 1, {{4, 0, 0}, {0, 0, 4}, {}}};
    ASSERT_TRUE(vertices.Load(EncodeEFA({50, 40, {{"other"}, {"Flag", {track}}}})));
    // A failed load must leave the earlier clip in place, since the lines below go on reading it.
    EXPECT_FALSE(vertices.Load(Bytes(20)));
    EXPECT_EQ(vertices.FindObject("fLAG"), 1);
    EXPECT_EQ(vertices.GetObjectPosition(10, 1, 0), (Vec3{1.25f, 0, 0}));
    EXPECT_EQ(vertices.GetObjectPosition(900, 1, 0), (Vec3{2, 4, 0}));
    EXPECT_EQ(vertices.GetObjectPosition(10, 1, 1), Vec3());
    // 10 is a quarter of the way from (4, 0, 0) at 0 to (0, 0, 4) at 40. A vector that the track
    // lacks reads as (0, 1, 0).
    EXPECT_EQ(vertices.GetObjectVector(10, 1, 0, 0), (Vec3{3, 0, 1}));
    EXPECT_EQ(vertices.GetObjectVector(10, 1, 0, 1), (Vec3{0, 1, 0}));
}

TEST_F(AnimGraph, EventsFireOnceALapAndOnlyALoopRepeatsThem)
{
    const std::vector<TAnimEvent> events = {{0.5f, "command", {"h"}}, {0.1f, "other", {"x"}}};
    Load({{.name = "once", .sequence = kAlongX, .looped = false, .events = events},
          {.name = "loop", .sequence = kAlongX, .events = events},
          {.name = "menu", .links = {{"once", "once"}, {"loop", "loop"}}}},
         "MENU");
    for (const auto& [node, expected] : {std::pair("once", "h"), {"loop", "hh"}}) {
        fired.clear();
        graph.Restart();
        ASSERT_TRUE(graph.TriggerLink(node));
        // Arriving exactly at the event's time does not fire it yet; the step beyond does. Later
        // 750 + 500 wraps to 250, even in the node that is not looped.
        graph.Update(0.5f);
        EXPECT_EQ(fired, "");
        graph.Update(0.25f);
        graph.Update(0.5f);
        EXPECT_EQ(fired, "h");
        EXPECT_EQ(graph.Elapsed(), 250);
        graph.Update(0.5f);
        EXPECT_EQ(fired, expected);
    }
}

TEST_F(AnimGraph, DefaultLinksBlendFromTheSecondOnByTheNewNodesTime)
{
    Load({{"a", kAlongX, false, -1, false, false, {{"", "b", 0.25f}}},
          {"b", kUp, false, -1, false, false, {{"", "a", 0.9f}}}});
    graph.Update(0.5f);
    EXPECT_TRUE(Near(BonePosition(), {5, 0, 0}));
    // The first switch does not blend: the bone is at b's place at once.
    graph.Update(0.75f);
    EXPECT_TRUE(Near(BonePosition(), {0, 8, 0}));

    // The time left over after the end of b is dropped. a starts at 0, where the blend still shows
    // b alone.
    graph.Update(1.25f);
    EXPECT_EQ(Current(), "a");
    EXPECT_TRUE(Near(BonePosition(), {0, 8, 0}));
    // The blend lasts the 0.25 of a's own link, not the 0.9 of the link that led here. Halfway
    // through it a is at x = 1.25 and b at y = 8, which mix to (0.625, 4, 0).
    graph.Update(0.125f);
    EXPECT_TRUE(Near(BonePosition(), {0.625f, 4, 0}));
    graph.Update(0.125f);
    EXPECT_TRUE(Near(BonePosition(), {2.5f, 0, 0}));
}

TEST_F(AnimGraph, LogicNodesBranch)
{
    for (const bool random : {false, true}) {
        Load({{.name = "start", .sequence = kAlongX, .looped = false, .links = {{"", "pick"}}},
              {.name = "pick",
               .logicNode = true,
               .rndLinkMove = random,
               .links = {{"", "a"}, {"", "b"}, {"Jump", "c"}}},
              {"a"},
              {"b"},
              {"c"}});
        std::set<std::string> reached;
        for (int i = 0; i < 100; ++i) {
            graph.Restart();
            // Two seconds outlast the start clip, and the same call passes through the logic node.
            // With random links, 100 tries miss one of the three nodes with a chance of about 1 in
            // 10^17.
            graph.Update(2);
            reached.insert(Current());
        }
        EXPECT_EQ(reached, (random ? std::set<std::string>{"a", "b", "c"} : std::set<std::string>{"a"}));
    }
    graph.Restart();
    EXPECT_FALSE(graph.TriggerLink("Duck"));
    // The link belongs to "pick", not to the current "start": a trigger also searches the logic
    // node that the default link leads to, and ignores case.
    EXPECT_TRUE(graph.TriggerLink("jump"));
    EXPECT_EQ(Current(), "c");
}

TEST_F(AnimGraph, AnEventMaySwitchItsOwnGraph)
{
    Load({{.name = "a",
           .sequence = kAlongX,
           .looped = false,
           .links = {{"go", "b"}},
           .events = {{0.1f, "command", {"1", "", "", "", "", "", "go"}}, {0.2f, "command", {"2"}}}},
          {.name = "b", .sequence = kUp, .events = {{0.1f, "command", {"3"}}}}});
    // This step covers both events of a, but the first switches to b, so the second must not fire.
    graph.Update(0.5f);
    graph.Update(0.5f);
    EXPECT_EQ(fired, "13");
}

TEST_F(AnimGraph, BrokenGraphsStayWhereTheyAre)
{
    // Among these are an empty clip that links to itself, which could switch without end inside
    // one Update, a default link number beyond the list, and a logic node with no link out.
    const std::vector<TAnimNode> broken[] = {
        {{.name = "a", .sequence = -1}},
        {{.name = "a", .sequence = 99, .looped = false}},
        {{.name = "a", .sequence = kMissing}},
        {{.name = "a", .sequence = kEmpty}},
        {{.name = "a", .sequence = kEmpty, .looped = false, .links = {{"", "a", -1}}}},
        {{.name = "a", .sequence = kAlongX, .looped = false, .links = {{"go", "nowhere"}}}},
        {{.name = "a", .sequence = kAlongX, .looped = false, .defLink = 5, .links = {{"", "b"}}}, {"b"}},
        {{.name = "a", .looped = false, .links = {{"", "b"}}}, {.name = "b", .logicNode = true}},
    };
    for (const auto& nodes : broken) {
        SCOPED_TRACE(&nodes - broken);
        Load(nodes, "no such node");
        for (const float dt : {0.0f, 0.01f, 36000.0f, 1e30f, 1e30f})
            graph.Update(dt);
        EXPECT_FALSE(graph.TriggerLink("go"));
        EXPECT_EQ(Current(), "a");
        EXPECT_TRUE(IsFinite(BonePosition()));
    }
    Load({});
    graph.Update(1);
    EXPECT_EQ(graph.CurrentNode(), nullptr);
}

TEST_F(AnimGraph, TheManagerRemembersAFileAndItsClipsWithoutTheGraph)
{
    Load({{"a"}});
    TAnimManager manager;
    for (int i = 0; i < 2; ++i)
        manager.LoadGraph("test.eap", "", *std::make_unique<TAnimGraph>());
    ASSERT_EQ(manager.Files().size(), 1u);
    ASSERT_EQ(manager.Files()[0].clips.size(), 4u);
    EXPECT_EQ(manager.Files()[0].clips[kUp], (TAnimSequence{"up.ESA", "\\"}));
}
