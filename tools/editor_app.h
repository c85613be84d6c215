#pragma once

#include "engine/base/matrix.h"
#include "engine/base/resource_ref.h"
#include "tools/core.h"
#include "tools/flight_camera.h"

/// What the scene editor and the animation-graph editor have in common: a GUI with a cursor over a cleared
/// screen, g_Font, and a flying camera. Their Render is
///
///     BeginFrame();  ...the editor's own drawing...  DrawGUI();  EndFrame();
class TEditorApp : public ICore {
protected:
    /// `layoutFile` holds the windows; "IDD_ControlPanel" and "IDD_NODEED" are shown at the start.
    TEditorApp(std::string layoutFile, const Mat4& projection);

    /// The default states with linear filters, no z test and no lighting, and the projection.
    void RestoreDeviceObjects() override;
    /// The GUI, the camera, the font and the cursor.
    void InitApp() override;
    /// Moves the camera and sets the view.
    void OnTime(float milliseconds) override;

    /// Begins the scene and clears it. Lighting, blending and the z test are off.
    static void BeginFrame();
    /// Texture times colour on stage 0, and a second texture over that on stage 1.
    static void SetModulatingStages();
    /// The windows and the cursor, solid whatever the fill mode.
    void DrawGUI() const;
    void EndFrame();

    const Mat4 Projection;
    TFlightCamera Flight;

private:
    void DrawCursor() const;

    std::string layoutFile_;
    int cursorSlot_ = -1;
    TResourceRef cursorImage_, cursorMask_;
};
