// What a save of the graph writes over and beside: only the file chosen, and not one that the user has marked
// read-only.
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "engine/formats/graph_file.h"
#include "engine/system/files.h"
#include "tests/e2e/graph_editor/graph_user.h"
#include "tests/e2e/support/file_list.h"
#include "tests/e2e/support/read_only.h"

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f};
constexpr char kSaveTitle[] = "Select AnimProject to Save";
constexpr char kMarked[] = "Data\\Meshes\\marked.eap";
constexpr char kOneNode[] =
    "<AnimGraph><AnimNode><Name val='A'/><x val='0.2'/><y val='0.2'/></AnimNode></AnimGraph>";

/// The file dialog asks whether to replace a file that is there: yes.
void SaveOver(const TUser& user, const char* fileName)
{
    // ChooseFile would not do here: it waits for the dialog to go, which happens only once the
    // question is answered.
    user.Until([&] { return user.Editor.Window("#32770", kSaveTitle); }, [&] { user.Click("IDCP_Save"); });
    const HWND dialog = user.Editor.WaitForDialog(kSaveTitle);
    ASSERT_TRUE(dialog);
    SetFileName(dialog, fileName);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    HWND question = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        // Goes through the top-level dialogs for one that the file dialog owns. The owner tells
        // the question from the file dialog itself and from any other box, whatever its title.
        question = FindWindowExA(nullptr, nullptr, "#32770", nullptr);
        for (; question; question = FindWindowExA(nullptr, question, "#32770", nullptr))
            if (question != dialog && GetWindow(question, GW_OWNER) == dialog)
                return true;
        return false;
    }));
    PostMessageA(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    user.AwaitFrames();
}

TEST(GraphEditorSave, AReadOnlyFileStaysAsItIsAndTheUsersFilesBesideOneToo)
{
    ASSERT_TRUE(WriteFileBytes(kMarked, AsBytes(kOneNode)));
    // Marked only after it is written, since a read-only file refuses writing.
    const TReadOnlyFiles marked({kMarked});
    // Shares its name up to the last ending with the file saved further down; that save must
    // neither write over it nor remove it.
    ASSERT_TRUE(WriteFileBytes("Data\\Meshes\\fresh.eap.part", AsBytes("the user's own")));
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });

    // A failed ASSERT inside SaveOver leaves only SaveOver, so the test itself is stopped here.
    ASSERT_NO_FATAL_FAILURE(SaveOver(user, "marked"));
    const HWND box = user.Editor.WaitForDialog("Error!");
    ASSERT_TRUE(box);
    const std::string said = WindowText(GetDlgItem(box, 0xFFFF));
    EXPECT_TRUE(ContainsText(said, "read-only")) << said;
    user.Answer("Error!");
    // A missing file reads as empty here, so it fails the comparison.
    EXPECT_EQ(std::string(AsText(ReadFileBytes(kMarked).value_or(Bytes()))), kOneNode);
    EXPECT_TRUE(marked.AllMarked());

    // The refused save must have left the node in the editor for this one to write it, hence the
    // one node expected below.
    user.ChooseFile("IDCP_Save", kSaveTitle, "fresh");
    const auto saved = ReadAnimGraph(TXmlDocument::FromFile("Data/Meshes/fresh.eap"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->nodes.size(), 1u);
    EXPECT_EQ(std::string(AsText(ReadFileBytes("Data\\Meshes\\fresh.eap.part").value_or(Bytes()))),
              "the user's own");
    user.Until([&] { return !user.Editor.Window("Brimwork"); }, [&] { user.Click("IDCP_Quit"); });
    EXPECT_EQ(user.Editor.WaitForExit(), 0u) << "saved, so nothing to ask about";
}

} // namespace
