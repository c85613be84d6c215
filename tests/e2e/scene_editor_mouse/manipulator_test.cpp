// The manipulator as a user meets it in the editor's starting view, which looks along +x from z = 0.
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "tests/e2e/scene_editor/editor_user.h"

namespace {

constexpr char kSaveTitle[] = "Select Scene to save";

/// New nodes stand in the middle of the screen, with the z handle pointing left (towards +z) and the y
/// handle up.
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kToZHandle{-0.07f, 0}, kToYHandle{0, -0.09f};
/// Where no node and no handle is.
constexpr Vec2 kEmptyGround{0.25f, 0.75f};

/// The properties of the one node of the scene as it was saved last.
TXmlElement SavedProperties(const TXmlDocument& scene)
{
    return scene.Root("Scene").Child("SceneObjects").Child("Node").Child("Properties");
}

float Number(TXmlElement parent, const char* name)
{
    float value = -999;
    EXPECT_TRUE(ReadXmlFloat(parent, name, value)) << name;
    return value;
}

/// Saves under a new name, and gives what was saved.
TXmlDocument SaveAs(TEditorUser& user, const std::string& name)
{
    user.Press('S', VK_LCONTROL);
    user.ChooseFile(kSaveTitle, name);
    return TXmlDocument::FromFile("Data\\Scenes\\" + name + ".xml");
}

/// Saves under the name of the last save.
TXmlDocument SaveAgain(TEditorUser& user, const std::string& name)
{
    user.Press('S', VK_LCONTROL);
    return TXmlDocument::FromFile("Data\\Scenes\\" + name + ".xml");
}

TEST(SceneEditorManipulator, TheUpArrowLiftsANewNodeInTheStartingView)
{
    TEditorUser user;
    user.Create("Model");
    const TXmlDocument before = SaveAs(user, "lifted");

    user.Drag(kMiddle + kToYHandle, kMiddle + kToYHandle + Vec2{0, -0.15f});
    user.Look("lifted");
    const TXmlDocument after = SaveAgain(user, "lifted");
    const float rise = Number(SavedProperties(after), "y") - Number(SavedProperties(before), "y");
    EXPECT_GT(rise, 0.5f);
    EXPECT_LT(rise, 3.0f);
    for (const char* unmoved : {"x", "z"})
        EXPECT_EQ(Number(SavedProperties(after), unmoved), Number(SavedProperties(before), unmoved))
            << unmoved;
}

TEST(SceneEditorManipulator, AClickBesideTheBillboardsGivesTheManipulatorBackToTheSet)
{
    TEditorUser user;
    user.Create("BillBoards");
    const float startZ = Number(SavedProperties(SaveAs(user, "billboards")), "z");

    // A new billboard is picked, and the manipulator moves it alone.
    user.Click("IDBBS_Add");
    user.Drag(kMiddle + kToZHandle, kMiddle + kToZHandle + Vec2{-0.1f, 0});
    TXmlDocument saved = SaveAgain(user, "billboards");
    const float billboardZ = Number(SavedProperties(saved).Child("BillBoard"), "z");
    EXPECT_GT(billboardZ, 0.3f);
    EXPECT_EQ(Number(SavedProperties(saved), "z"), startZ);

    // A click that meets no billboard leaves none picked; the manipulator is back at the node.
    user.Click(kEmptyGround);
    user.Look("billboards_unpicked");
    user.Drag(kMiddle + kToZHandle, kMiddle + kToZHandle + Vec2{-0.1f, 0});
    saved = SaveAgain(user, "billboards");
    EXPECT_GT(Number(SavedProperties(saved), "z"), startZ + 0.3f) << "the whole set moves";
    EXPECT_EQ(Number(SavedProperties(saved).Child("BillBoard"), "z"), billboardZ);
}

} // namespace
