/*
 * Draws the scene from the camera's position once for each of a cube's six faces and saves the
 * result as cubemap.dds. CaptureCubeMap makes the cube and its depth surface, has DrawFaces fill
 * them, and releases both before it reports success or the step that failed.
 */
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "scene/scene_manager.h"

namespace {

constexpr int kFaceSize = 256;
constexpr char kFileName[] = "cubemap.dds";

/// A right angle both ways. Unlike the scene's own projections it is a true one, or the faces would not meet.
Mat4 FaceProjection()
{
    // Maps kNear to depth 0 and kFar to 1: at z = 2000, (2000 - 0.01) * 2000 / 1999.99 is 2000,
    // and dividing by w = 2000 gives 1.
    constexpr float kNear = 0.01f, kFar = 2000, kDepthScale = kFar / (kFar - kNear);
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, kDepthScale, 1}, {0, 0, -kNear * kDepthScale, 0}}};
}

bool DrawFaces(const TResourceRef& cube, const TResourceRef& depth)
{
    const TMatrixScope matrices;
    const TRenderTargetScope target;
    for (int face = 0; face < 6; ++face) {
        if (!g_TextureManager.SetRenderTarget(cube, depth, face))
            return false;
        g_RenderDevice.SetProjectionMatrix(FaceProjection());
        g_RenderDevice.SetViewMatrix(CubeFaceView(face, CameraPosition()));
        g_RenderDevice.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x000000FF);
        const TSceneScope scene;
        const TStateScope states({{D3DRS_ZENABLE, TRUE}, {D3DRS_ALPHABLENDENABLE, FALSE}});
        g_SceneManager.Render(/*editorItemsFirst=*/false);
    }
    return true;
}

} // namespace

TOutputResult TSceneManager::CaptureCubeMap()
{
    // Markers would end up in the picture. The old setting comes back after a failure too.
    const bool markers = std::exchange(ShowMarkers, false);
    const TResourceRef depth =
        g_TextureManager.CreateRenderTarget(kFaceSize, kFaceSize, TextureKind::DepthSurface);
    const TResourceRef cube =
        g_TextureManager.CreateRenderTarget(kFaceSize, kFaceSize, TextureKind::CubeRenderTarget);
    const bool drawn = DrawFaces(cube, depth);
    // Nothing is written after a failed drawing, so a half-filled cube never reaches the file.
    const bool saved = drawn && g_TextureManager.SaveToFile(kFileName, cube);
    g_TextureManager.Release(cube);
    g_TextureManager.Release(depth);
    ShowMarkers = markers;

    if (saved)
        return {};
    return TOutputResult::Failure(drawn ? NotSavedMessage("The cube map", kFileName)
                                        : "This device cannot draw into a cube texture.");
}
