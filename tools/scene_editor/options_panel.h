#pragma once

#include "engine/formats/video_settings.h"

/// The window "IDD_Options": display mode, full screen and brightness. The brightness follows its slider at
/// once; the rest waits for Apply.
class TOptionsPanel {
public:
    /// Reacts to this frame's GUI command. True when Apply has changed g_RenderDevice.Settings so that the
    /// device must be reset.
    [[nodiscard]] bool OnGUIEvents();
    /// Shows the chosen mode on the buttons.
    void Refresh() const;
    /// Keeps the brightness as it is now.
    void Close();
    bool IsOpen() const { return open_; }

private:
    void Open();
    void HandleControls();
    bool Apply();

    bool open_ = false;
    /// The mode as chosen so far, with the brightness that the panel opened with.
    TVideoSettings chosen_;
};
