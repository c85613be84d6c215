/*
 * Connects the sound dialog with the node's fields. ShowEditorDialog fills in the path and
 * distances, and OnEditorChange reads the distances back, so the number fields must be filled
 * first.
 */
#include "scene/nodes/sound/sound.h"
#include "scene/nodes/sound/sound_file.h"
#include "scene/panel.h"

void TNode_Sound::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_Sound", show);
    if (!show)
        return;
    ShowSoundFile("IDDSND_SFX", SFX);
    ShowNumber("IDDSND_FallDist", DistToFall);
    ShowNumber("IDDSND_Dist", Distance);
}

void TNode_Sound::HandleEditorPanel()
{
    if (g_GUIManager.WasClicked("IDDSND_SFX")) {
        // When no file is chosen, the old path stays.
        SFX = ChooseSoundFile().value_or(SFX);
        ShowSoundFile("IDDSND_SFX", SFX);
    }
    ToggleOnClick("IDDSND_3D", SND3D);
    ToggleOnClick("IDDSND_Looped", Looped);
    ReadSlider("IDDSND_Volume", Volume);
}

void TNode_Sound::OnEditorChange()
{
    ShowSlider("IDDSND_Volume", Volume * 100);
    g_GUIManager.SetValueByName("IDDSND_3D", SND3D);
    g_GUIManager.SetValueByName("IDDSND_Looped", Looped);
    DistToFall = ReadNumber("IDDSND_FallDist");
    Distance = ReadNumber("IDDSND_Dist");
}
