// The clip that a node is given in its panel, as the player will find it.
#include "engine/base/xml_reader.h"
#include "engine/formats/graph_file.h"
#include "engine/system/files.h"
#include "tests/e2e/graph_editor/graph_user.h"
#include "tests/e2e/support/sparse_file.h"

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f}, kLeft = {0.15f, 0.25f};
constexpr char kClipTitle[] = "Select animation file", kSaveTitle[] = "Select AnimProject to Save";
/// What the head of an ESA clip holds: its magic and its version.
constexpr std::string_view kESAHead("esa\0\3\3", 6);

std::optional<TAnimGraphFile> Saved(const char* file)
{
    return ReadAnimGraph(TXmlDocument::FromFile(std::string("Data/Meshes/") + file));
}

/// One node, moved aside so that its panel opens clear of it.
void AddNode(TUser& user)
{
    ASSERT_TRUE(user.AwaitEditor());
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
    user.Until(Covered(kLeft), [&] { user.Drag(kMiddle, kLeft); });
}

TEST(GraphEditorClips, ANameThatThePlayerSkipsIsRefusedWhereItIsChosen)
{
    SetDoubleClickTime(5000); // however slow the frames, two clicks on one spot are a double click
    ASSERT_TRUE(WriteFileBytes("Data/Meshes/flap.bin", AsBytes(kESAHead)));
    ASSERT_TRUE(WriteFileBytes("Data/Meshes/flap.esa", AsBytes(kESAHead)));
    TUser user;
    ASSERT_NO_FATAL_FAILURE(AddNode(user));
    user.OpenPanel(kLeft);
    user.ChooseFile("IDAND_LoadClip", kClipTitle, "flap.esa");
    user.ChooseFile("IDAND_LoadClip", kClipTitle, "flap.bin");
    user.Answer("Error!");
    user.ClosePanel("IDAND_Ok");
    user.ChooseFile("IDCP_Save", kSaveTitle, "named");
    const auto saved = Saved("named.eap");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sequences, (std::vector<TAnimSequence>{{"flap.esa"}})) << "the clip chosen before stays";
    ASSERT_EQ(saved->nodes.size(), 1u);
    EXPECT_EQ(saved->nodes[0].sequence, 0);
}

// The editor only looks at a clip's head, and keeps its node whatever the size of the file.
TEST(GraphEditorClips, AHugeFileIsJudgedByItsHead)
{
    SetDoubleClickTime(5000);
    constexpr int64_t kSize = int64_t{3} << 30;
    const struct {
        const char* file;
        std::string_view head;
        bool taken;
    } cases[] = {{"huge.esa", kESAHead, true}, {"junk.esa", "junk..", false}};
    for (const auto& [file, head, taken] : cases)
        ASSERT_TRUE(WriteSparseFile(std::string("Data\\Meshes\\") + file, kSize, head)) << file;

    TUser user;
    ASSERT_NO_FATAL_FAILURE(AddNode(user));
    for (const auto& [file, head, taken] : cases) {
        user.OpenPanel(kLeft);
        user.ChooseFile("IDAND_LoadClip", kClipTitle, file);
        if (taken) {
            user.ClosePanel("IDAND_Ok");
            continue;
        }
        // It is no animation clip, which the panel's OK says.
        user.Until([&] { return user.Editor.Window("#32770", "Error!"); }, [&] { user.Click("IDAND_Ok"); });
        user.Answer("Error!");
        EXPECT_TRUE(user.SeenWithinFrames(Bare(kMiddle)));
    }
    user.ChooseFile("IDCP_Save", kSaveTitle, "huge");
    for (const auto& [file, head, taken] : cases)
        DeleteFileA((std::string("Data\\Meshes\\") + file).c_str());
    const auto saved = Saved("huge.eap");
    ASSERT_TRUE(saved) << "the editor ended with the node";
    EXPECT_EQ(saved->sequences, (std::vector<TAnimSequence>{{"huge.esa"}}));
    ASSERT_EQ(saved->nodes.size(), 1u);
    EXPECT_EQ(saved->nodes[0].sequence, -1) << "the node has no clip after the one that was refused";
}

} // namespace
