// Cancel in the dialogs of exact values, as a user meets it: on a path's anchor and on a model.
#include "tests/e2e/scene_editor/editor_user.h"

#include <vector>

namespace {

constexpr char kScene[] = "Data\\Scenes\\cancelled.xml";

/// A model, and a track of three anchors whose first, which is selected when the track is, has its handle
/// at another x. In the node list the model is row 0 and the track row 1.
void WriteScene()
{
    std::string points;
    for (const auto& [x, z] : {std::pair{9.18f, 1.0f},
                               {2.29f, 3.0f},
                               {4.0f, 5.0f},
                               {6.0f, 7.0f},
                               {8.0f, 9.0f},
                               {10.0f, 11.0f},
                               {12.0f, 13.0f}})
        points += "<Point><x val=\"" + std::to_string(x) + "\"/><y val=\"0.7\"/><z val=\"" +
                  std::to_string(z) + "\"/></Point>";
    WriteTextFile(kScene, "<Scene><SceneObjects>"
                          "<Node><Name val=\"model\"/><Type val=\"Model\"/><Properties><x val=\"9.18\"/>"
                          "<y val=\"-0.33\"/><z val=\"2.29\"/></Properties></Node>"
                          "<Node><Name val=\"track\"/><Type val=\"Track\"/><Properties>" +
                              points + "</Properties></Node></SceneObjects></Scene>");
}

void SelectRow(TEditorUser& user, int row)
{
    user.Click("IDCP_NodeList");
    user.Click(user.PointOfRow("IDNL_LIST", row));
    user.Click("IDNL_Sel");
}

TEST(SceneEditorTransformDialogs, CancelGivesTheNodeBackExactlyWhatItHad)
{
    struct TCase {
        const char* what;
        int row;
        char modeKey;
        /// Typed into the dialog that F11 opens, each with Enter or without.
        std::vector<std::tuple<const char*, const char*, bool>> typed;
        const char* cancel;
    };
    const TCase cases[] = {
        // Each digit moves the anchor and its handle along, the last far out.
        {"track, moved",
         1,
         'Q',
         {{"IDNDM_pX", "100000000000", false}, {"IDNDM_pZ", "5000", false}},
         "IDNDM_Cancel"},
        // The anchor's handle turns with the manipulator.
        {"track, turned", 1, 'W', {{"IDNDR_pY", "30", true}, {"IDNDR_oX", "45", true}}, "IDNDR_Cancel"},
        {"model, moved",
         0,
         'Q',
         {{"IDNDM_pX", "100000000000", false}, {"IDNDM_oY", "5000", true}},
         "IDNDM_Cancel"},
        {"model, scaled", 0, 'E', {{"IDNDS_pX", "70000", false}}, "IDNDS_Cancel"},
    };

    WriteScene();
    TEditorUser user;
    user.Load("cancelled.xml");
    user.Press('S', VK_LCONTROL);
    const std::string saved = ReadTextFile(kScene);
    for (const TCase& c : cases) {
        WriteTextFile(kScene, saved); // each case starts from the same scene
        user.Load("cancelled.xml");
        SelectRow(user, c.row);
        user.Press(c.modeKey, VK_LCONTROL);
        user.Press(VK_F11);
        for (const auto& [box, text, enter] : c.typed)
            enter ? user.Enter(box, text) : user.Type(box, text);
        user.Look(std::string("cancel_") + c.modeKey + std::to_string(c.row));
        user.Click(c.cancel);
        user.Press('S', VK_LCONTROL);
        EXPECT_EQ(ReadTextFile(kScene), saved) << c.what;
    }
}

} // namespace
