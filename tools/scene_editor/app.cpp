#include "tools/scene_editor/app.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/mesh/mesh_manager.h"
#include "engine/render/post_effects.h"
#include "engine/render/render_device.h"
#include "engine/system/files.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/gui_manager.h"
#include "scene/editor/file_commands.h"
#include "scene/nodes/cameras/camera_track.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"

namespace {

/// Wider than the show's. Like every projection of the scene it has w = depth + 1, which the sky relies on.
Mat4 EditorProjection()
{
    return ScenePerspective(0.9308423f * kRadToDeg, 0.6981317f * kRadToDeg);
}

/// A batch job's exit code when the screensaver was made without files that were missing or unusable, or
/// without nodes that it refuses (docs/publishing.md).
constexpr int kExitWithPartsLeftOut = 2;

/// The exit code.
int Publish(const TBatchJob& job)
{
    g_MeshManager.Quiet = true; // nobody is there to close a message box
    const std::string scene = CurrentDirectory() + kScenesFolder + job.scene;
    if (!g_SceneManager.LoadScene(scene)) {
        if (const std::string& failure = g_SceneManager.LoadFailure(); !failure.empty())
            g_TextLog.Write("Nothing published: %s could not be loaded: %s.", scene.c_str(), failure.c_str());
        else
            g_TextLog.Write("Nothing published: %s could not be loaded as a scene.", scene.c_str());
        return EXIT_FAILURE;
    }
    const TOutputResult result = g_SceneManager.PublishSaver(CurrentDirectory() + kSaverDataFolder + job.ini);
    if (!result)
        return EXIT_FAILURE;
    return result.missingFiles > 0 || result.leftOutNodes > 0 ? kExitWithPartsLeftOut : EXIT_SUCCESS;
}

void ToggleWireframe()
{
    const bool wireframe = g_RenderDevice.GetRenderState(D3DRS_FILLMODE) == D3DFILL_WIREFRAME;
    g_RenderDevice.SetRenderState(D3DRS_FILLMODE, wireframe ? D3DFILL_SOLID : D3DFILL_WIREFRAME);
}

} // namespace

C_App::C_App()
    : TEditorApp("Data\\Editor\\Scene_GUI.txt", EditorProjection()), batch_(ParseBatchJob(GetCommandLineA()))
{
}

bool C_App::IsGUIShown() const
{
    return !flying_ && !IsScenePlaying();
}

void C_App::OnInput()
{
    if (!IsGUIShown())
        Flight.Look();
}

void C_App::OnUpdate()
{
    if (batch_)
        return Quit(Publish(*batch_));

    // Esc is the options' Back, which waits while the windows are hidden.
    if (IsGUIShown() && g_Input.KeyPressed(DIK_ESCAPE))
        options_.Close();
    if (g_Input.KeyPressed(DIK_F9))
        ToggleWireframe();
    if (flying_)
        Flight.Steer();
    else
        Flight.Halt();
    if (!IsScenePlaying() && g_Input.KeyPressed(DIK_LMENU))
        ToggleFlight();
}

void C_App::ToggleFlight()
{
    flying_ = CursorLocked = !flying_;
    g_GUIManager.SetFocus(false); // or W, A, S and D would be typed into a box
}

void C_App::OnGUIEvents()
{
    // Hidden panels give no command, neither by the mouse nor by the keys that stand for their buttons.
    if (IsGUIShown())
        g_SceneManager.OnPanelCommand();
    // Quit is heard only while the options are closed, as Options itself.
    const bool optionsWereOpen = options_.IsOpen();
    if (options_.OnGUIEvents())
        RestoreDevice();
    else if (!optionsWereOpen && g_GUIManager.WasClicked("IDCP_Quit") && MayDropScene())
        Quit();
}

bool C_App::MayClose()
{
    // A batch job asks nobody; it ends by itself in its first frame.
    if (batch_)
        return true;
    // Asked during play too, about the edits made before it: going back leaves the scene playing.
    if (!MayDropScene())
        return false;
    g_SceneManager.Stop();
    return true;
}

void C_App::OnGUIRefresh()
{
    options_.Refresh();
}

void C_App::OnTime(float milliseconds)
{
    TEditorApp::OnTime(milliseconds);
    if (IsScenePlaying())
        return; // the scene's controller sets the projection
    const auto* track = dynamic_cast<const TNode_CameraTrack*>(g_SceneManager.SelectedNode());
    g_RenderDevice.SetProjectionMatrix(track && track->IsOnTestFlight() ? CameraProjection(track->FOV)
                                                                        : Projection);
}

void C_App::Render()
{
    BeginFrame();
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, TRUE);
    g_SceneManager.Render(/*editorItemsFirst=*/true);
    SetModulatingStages();
    g_PostEffects.Apply();
    if (IsGUIShown())
        DrawGUI();
    EndFrame();
}
