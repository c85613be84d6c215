/*
 * Connects the music dialog with the node's two pieces and its volume. A chosen file is opened at
 * once, replacing what the piece held, and the button then shows the piece's path.
 */
#include "scene/nodes/sound/music.h"
#include "scene/nodes/sound/sound_file.h"
#include "scene/panel.h"

void TNode_Music::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_Music", show);
    if (!show)
        return;
    ShowSoundFile("IDDMSC_Start", start_.path);
    ShowSoundFile("IDDMSC_Loop", loop_.path);
}

void TNode_Music::HandleEditorPanel()
{
    for (const auto& [button, piece] : {std::pair{"IDDMSC_Start", &start_}, {"IDDMSC_Loop", &loop_}}) {
        if (!g_GUIManager.WasClicked(button))
            continue;
        if (const auto path = ChooseSoundFile())
            piece->Open(*path, false);
        ShowSoundFile(button, piece->path);
    }
    ReadSlider("IDDMSC_Volume", Volume);
}

void TNode_Music::OnEditorChange()
{
    // The slider counts in hundredths, so a Volume of 0.5 shows as 50.
    ShowSlider("IDDMSC_Volume", Volume * 100);
}
