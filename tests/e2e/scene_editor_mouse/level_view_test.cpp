// The manipulator seen from the height of the node, and Shift's copy.
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr char kLevelScene[] = "Data\\Scenes\\level.xml";

/// Where the arrows of the model in the middle of the level view lie: x goes off to the right, z to the
/// left, both along the middle line of the screen.
constexpr Vec2 kOnXArrow{0.56f, 0.5f}, kOnZArrow{0.44f, 0.5f};
constexpr Vec2 kAlongX{0.06f, 0}, kAlongZ{-0.06f, 0};

/// The camera at the model's height, looking along the diagonal between +x and +z at the model, 7 ahead.
void WriteLevelScene()
{
    WriteTextFile(kLevelScene, "<Scene><xc val=\"0\"/><yc val=\"0\"/><zc val=\"0\"/><alpha val=\"45\"/>"
                               "<betta val=\"0\"/><SceneObjects><Node><Name val=\"model\"/>"
                               "<Type val=\"Model\"/><Properties><x val=\"4.9497\"/><y val=\"0\"/>"
                               "<z val=\"4.9497\"/></Properties></Node></SceneObjects></Scene>");
}

struct TSavedNode {
    std::string name;
    Vec3 position;
};

constexpr const char* kAxisNames[] = {"x", "y", "z"};

/// Saves, and gives the nodes as they were saved.
std::vector<TSavedNode> Save(TEditorUser& user, const std::string& file)
{
    user.Press('S', VK_LCONTROL);
    std::vector<TSavedNode> nodes;
    const TXmlDocument scene = TXmlDocument::FromFile(file);
    for (const TXmlElement node : scene.Root("Scene").Child("SceneObjects").Children("Node")) {
        TSavedNode saved{node.Child("Name").Value() ? node.Child("Name").Value() : ""};
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_TRUE(ReadXmlFloat(node.Child("Properties"), kAxisNames[axis], saved.position[axis]));
        nodes.push_back(saved);
    }
    return nodes;
}

void ShiftDrag(TEditorUser& user, Vec2 from, Vec2 to)
{
    user.SetKey(VK_LSHIFT, true);
    user.Drag(from, to);
    user.SetKey(VK_LSHIFT, false);
}

TEST(SceneEditorLevelView, EveryArrowDragsAndAShiftCopyNeedsAMove)
{
    WriteLevelScene();
    TEditorUser user;
    user.Load("level.xml");
    user.Click("IDCP_NodeList");
    user.Click(user.PointOfRow("IDNL_LIST", 0));
    user.Click("IDNL_Sel");
    const Vec3 start = Save(user, kLevelScene).at(0).position;

    // Shift and a click on an arrow: a drag that moves nothing.
    user.SetKey(VK_LSHIFT, true);
    user.Click(kOnXArrow);
    user.SetKey(VK_LSHIFT, false);
    EXPECT_EQ(Save(user, kLevelScene).size(), 1u) << "a copy where the model is";

    user.Drag(kOnXArrow, kOnXArrow + kAlongX);
    user.Look("level_x_dragged");
    const Vec3 alongX = Save(user, kLevelScene).at(0).position;
    EXPECT_GT(alongX.x - start.x, 0.2f);
    EXPECT_LT(alongX.x - start.x, 3.0f);
    EXPECT_EQ(alongX.y, start.y);
    EXPECT_EQ(alongX.z, start.z);

    // The node, and with it its arrows, went along with the pointer.
    user.Drag(kOnZArrow + kAlongX, kOnZArrow + kAlongX + kAlongZ);
    const Vec3 alongZ = Save(user, kLevelScene).at(0).position;
    EXPECT_GT(alongZ.z - start.z, 0.2f);
    EXPECT_LT(alongZ.z - start.z, 3.0f);
    EXPECT_EQ(alongZ.x, alongX.x);
    EXPECT_EQ(alongZ.y, start.y);

    // The copy is pulled out along x; the model stays. The node is back in the middle.
    ShiftDrag(user, kOnXArrow, kOnXArrow + kAlongX);
    user.Look("level_copied");
    const std::vector<TSavedNode> copied = Save(user, kLevelScene);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].name, "model");
    EXPECT_EQ(copied[0].position, alongZ);
    EXPECT_GT(copied[1].position.x - alongZ.x, 0.2f);
    EXPECT_EQ(copied[1].position.z, alongZ.z);
}

bool Same(const TImage& a, const TImage& b)
{
    return CountDifferentPixels(a, b) == 0;
}

// A node of a type that is not copied stays where it is, and the title says why nothing happened.
TEST(SceneEditorLevelView, AShiftDragOfANodeThatIsNotCopiedLeavesItAndSaysSo)
{
    constexpr Vec2 kToZHandle{0.43f, 0.5f}; // of a new node, in the starting view
    TEditorUser user;
    user.Create("BillBoards");
    user.Press('S', VK_LCONTROL);
    user.ChooseFile("Select Scene to save", "not_copied");
    const std::string saved = ReadTextFile("Data\\Scenes\\not_copied.xml");
    const TImage savedTitle = user.Title("not_copied_saved");

    ShiftDrag(user, kToZHandle, kToZHandle + Vec2{-0.1f, 0});
    EXPECT_FALSE(Same(user.Title("not_copied"), savedTitle));
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(ReadTextFile("Data\\Scenes\\not_copied.xml"), saved);

    // Without Shift it moves.
    user.Drag(kToZHandle, kToZHandle + Vec2{-0.1f, 0});
    user.Press('S', VK_LCONTROL);
    EXPECT_NE(ReadTextFile("Data\\Scenes\\not_copied.xml"), saved);
}

} // namespace
