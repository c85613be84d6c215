/*
 * Keeps the device states, the start-up resources and the frame bracket that the editors share.
 * RestoreDeviceObjects runs before InitApp at the start and again after each device reset, while
 * InitApp runs once. In a frame, OnTime moves the camera before Render draws with the view it set.
 * BeginFrame opens the scene that EndFrame closes, and DrawGUI comes between them, after the
 * editor's own drawing.
 */
#include "tools/editor_app.h"

#include "engine/render/font.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "gui/gui_manager.h"

#include <ctime>

TEditorApp::TEditorApp(std::string layoutFile, const Mat4& projection)
    : Projection(projection), layoutFile_(std::move(layoutFile))
{
}

// The first call comes before InitApp, so nothing here may rely on the GUI, the font or the
// cursor's slot.
void TEditorApp::RestoreDeviceObjects()
{
    g_RenderDevice.SetDefaultStates();
    g_RenderDevice.SetProjectionMatrix(Projection);
    // A reset puts the samplers back to point filtering, so the filters have to be set again here.
    for (DWORD sampler = 0; sampler < 4; ++sampler) {
        g_RenderDevice.SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        g_RenderDevice.SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    }
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_LIGHTING, FALSE);
}

void TEditorApp::InitApp()
{
    g_GUIManager.Init();
    g_GUIManager.LoadWindows(layoutFile_);
    g_GUIManager.SetVisibleByName("IDD_ControlPanel", true);
    g_GUIManager.SetVisibleByName("IDD_NODEED", true);

    TFlightCamera::PlaceAtStart();
    std::srand(unsigned(std::time(nullptr)));

    g_Font.Init();
    g_Font.CreateBuffers();
    // One quad of four vertices. DrawCursor rewrites it in each frame, so the slot must exist
    // before the first Render.
    g_VertexPool.CreateVertexBuffer(cursorSlot_, g_LayoutScreen, 4);
    cursorImage_ = g_TextureManager.Load("Cur.BMP", "Data\\GUI\\");
    cursorMask_ = g_TextureManager.Load("Cur_alpha.BMP", "Data\\GUI\\");
}

void TEditorApp::OnTime(float milliseconds)
{
    // Uses the velocity last stored in Flight; OnUpdate runs earlier in the frame, so steering
    // done there counts at once.
    Flight.Advance(milliseconds);
}

void TEditorApp::BeginFrame()
{
    g_RenderDevice.BeginScene();
    g_RenderDevice.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2B4442);
    for (const D3DRENDERSTATETYPE state : {D3DRS_LIGHTING, D3DRS_ALPHABLENDENABLE, D3DRS_ZENABLE})
        g_RenderDevice.SetRenderState(state, FALSE);
}

void TEditorApp::SetModulatingStages()
{
    // Stage 1 reads the second set of texture coordinates. With a texture of 0.5 and a diffuse
    // colour of 0.8, stage 0 gives 0.4; a second texture of 0.5 makes that 0.2.
    g_RenderDevice.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    for (DWORD stage = 0; stage < 2; ++stage) {
        g_RenderDevice.SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        g_RenderDevice.SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_MODULATE);
        g_RenderDevice.SetTextureStageState(stage, D3DTSS_COLORARG2,
                                            stage == 0 ? D3DTA_DIFFUSE : D3DTA_CURRENT);
    }
}

void TEditorApp::DrawGUI() const
{
    const TStateScope solid({{D3DRS_FILLMODE, D3DFILL_SOLID}});
    // Only depth is cleared: the scene's picture stays, but its depth cannot hide the windows.
    g_RenderDevice.Clear(D3DCLEAR_ZBUFFER);
    g_RenderDevice.SetTexture(1, nullptr); // what the scene left there would tint the windows
    g_GUIManager.Render();
    DrawCursor();
}

// The mask darkens the cursor's place, and the image is added to that.
void TEditorApp::DrawCursor() const
{
    const TStateScope blended({{D3DRS_ZENABLE, FALSE}, {D3DRS_ALPHABLENDENABLE, TRUE}});
    // Sizes are fractions of the screen: at 800 by 600 the quad is 24 by 24 pixels and starts 4
    // pixels left of the cursor.
    g_VertexPool.WriteQuad(cursorSlot_, {.position = Cursor() - Vec2{0.005f, 0}, .size = {0.03f, 0.04f}});

    // The screen is multiplied by one minus the mask: white blacks it out, black leaves it alone.
    g_RenderDevice.SetBlend(D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR);
    g_TextureManager.SetTexture(0, cursorMask_);
    g_VertexPool.DrawQuad(cursorSlot_);

    g_RenderDevice.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    g_TextureManager.SetTexture(0, cursorImage_);
    g_VertexPool.DrawQuad(cursorSlot_);
}

void TEditorApp::EndFrame()
{
    g_RenderDevice.EndScene();
    CountFrame();
    g_RenderDevice.Present();
}
