/*
 * Plays the scene's cameras one after another and lays a fading copy of each shot's last frame
 * over the start of the next. Update drives it: it lowers the fade, sets the projection and asks
 * AdvanceShot for a pose; when there is none, NextCamera may request a capture and starts the next
 * entry. Render then draws the running fade and takes the requested capture, so it has to follow
 * Update within a frame. OnPlayStart builds the playlist that index_ points into.
 */
#include "scene/nodes/cameras/saver_controller.h"

#include "engine/base/math.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "scene/scene.h"

constinit const TNode_Desc TNode_SaverController_Desc({
    .typeName = "SaverController",
    .family = "SceneController",
    .category = "Screen Saver",
    .menuName = "Controller",
    .guiStem = "SaverController",
    .canCopy = false,
    .make = MakeNode<TNode_SaverController>,
});

namespace {

constexpr float kCrossFadeSeconds = 2;
constexpr int kCaptureSize = 1024;

// Swaps at least 25 random pairs; a pair may name one entry twice, which changes nothing. Needs at
// least one entry, and BuildPlaylist returns early without one.
void Shuffle(std::span<TPlaylistEntry> entries)
{
    // Taking 0.01 off keeps the index in range even for a fraction of 1: with 5 entries, 4.99 is
    // cut to 4.
    const auto randomIndex = [&] { return size_t(RandomFraction() * (double(entries.size()) - 0.01)); };
    for (int swaps = int(RandomFraction() * 100.0 + 25); swaps > 0; --swaps) {
        const size_t i = randomIndex();
        const size_t j = randomIndex();
        std::swap(entries[i], entries[j]);
    }
}

} // namespace

void TNode_SaverController::Init()
{
    Layer = RenderLayer::CrossFade;
    RegisterRender(*this, Layer);
    capture_ = g_TextureManager.CreateRenderTarget(kCaptureSize, kCaptureSize, TextureKind::RenderTarget);
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, 4);
}

void TNode_SaverController::Release()
{
    UnregisterRender(*this);
    g_TextureManager.Release(capture_);
    g_VertexPool.ReleaseVertexBuffer(quadSlot_);
}

void TNode_SaverController::OnPlayStart()
{
    fade_ = 0;
    captureDue_ = false;
    BuildPlaylist();
    StartShot();
}

void TNode_SaverController::OnPlayStop()
{
    // Shots set their own projection on the device, so the default is put back here.
    g_RenderDevice.SetProjectionMatrix(DefaultPerspective());
}

void TNode_SaverController::BuildPlaylist()
{
    const TPlaylistEntry oldFirst = playlist_.empty() ? TPlaylistEntry{} : playlist_.front();
    playlist_.clear();
    index_ = 0;
    for (TNode* node : FindNodeGroup("CameraTrack"))
        playlist_.push_back({.track = static_cast<TNode_CameraTrack*>(node)});
    for (TNode* node : FindNodeGroup("StaticCamera"))
        playlist_.push_back({.camera = static_cast<TNode_StaticCamera*>(node)});
    if (playlist_.empty())
        return;
    Shuffle(playlist_);
    // With two or more entries, a round does not open with the camera that opened the round
    // before.
    if (playlist_.front() == oldFirst)
        std::swap(playlist_.front(), playlist_.back());
}

const TNode* TNode_SaverController::CurrentCamera() const
{
    if (playlist_.empty())
        return nullptr;
    const auto& [track, camera] = playlist_[index_];
    return track ? static_cast<const TNode*>(track.Get()) : camera.Get();
}

// Only stores the new projection. Update hands it to the device on the next frame, so the frame
// that ends the old shot is still drawn with the old one.
void TNode_SaverController::StartShot()
{
    shotShown_ = false;
    if (playlist_.empty())
        return;
    if (const auto& [track, camera] = playlist_[index_]; track) {
        flight_.StartSegment(track->Path(), 0);
        projection_ = CameraProjection(track->FOV);
    } else if (camera) {
        camera->StartShot();
        projection_ = CameraProjection(camera->FOV);
    }
}

// Needs a playlist that is not empty, which Update checks. A track moves on by `dt` here, while a
// still camera counts down in its own Update. An entry with neither gives nothing, so the next one
// gets its turn.
std::optional<TCameraPose> TNode_SaverController::AdvanceShot(float dt)
{
    const auto& [track, camera] = playlist_[index_];
    if (track && !flight_.Advance(track->Path(), dt))
        return flight_.Pose();
    if (camera && !camera->IsShotOver())
        return camera->Pose();
    return std::nullopt;
}

// The back buffer is undefined once presented, so the last frame of a shot cannot be fetched afterwards.
// Instead this frame is drawn once more from the old camera, and Render copies it.
void TNode_SaverController::NextCamera()
{
    // An entry that was over before it gave a pose, such as a still shot of 0 seconds, has put no
    // frame on the screen to fade from.
    captureDue_ = shotShown_;
    if (++index_ >= playlist_.size())
        BuildPlaylist();
    StartShot();
}

void TNode_SaverController::Update(float dt)
{
    if (!IsScenePlaying() || playlist_.empty())
        return;
    // A request made before this point is dropped: the new camera is posed below, so Render would
    // copy the wrong shot.
    captureDue_ = false;
    // Linear over two seconds: a frame of 0.5 s takes 0.25 off.
    fade_ = std::max(0.0f, fade_ - dt / kCrossFadeSeconds);
    g_RenderDevice.SetProjectionMatrix(projection_);
    if (const auto pose = AdvanceShot(dt)) {
        SetCameraPose(*pose);
        shotShown_ = true;
    } else {
        NextCamera();
    }
}

void TNode_SaverController::Render()
{
    if (!IsScenePlaying())
        return;
    // A device reset wipes the capture.
    if (fade_ > 0 && captureResetCount_ == g_TextureManager.ResetCount())
        DrawCrossFade();
    // The copy comes after DrawCrossFade, so a shot that ends during a fade hands on the mixed
    // picture without a jump. The exchange comes first in the condition, so the request is used up
    // even if the capture is not loaded.
    if (std::exchange(captureDue_, false) && g_TextureManager.IsLoaded(capture_)) {
        g_TextureManager.CopyBackBuffer(capture_);
        captureResetCount_ = g_TextureManager.ResetCount();
        fade_ = 1;
    }
}

void TNode_SaverController::DrawCrossFade() const
{
    TStateScope states({{D3DRS_ZENABLE, FALSE},
                        {D3DRS_ALPHABLENDENABLE, TRUE},
                        {D3DRS_ALPHATESTENABLE, FALSE},
                        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    // The back buffer has no alpha, so what the copy holds there is up to the driver.
    states.SetStage(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    // Clamping keeps filtering at the edges from mixing in the opposite border.
    states.SetSampler(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    states.SetSampler(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    g_TextureManager.SetTexture(0, capture_);
    g_VertexPool.DrawQuad(quadSlot_, {.color = PackColor({1, 1, 1, fade_})});
    // Unbinds the capture, since Render may copy into it right after.
    g_RenderDevice.SetTexture(0, nullptr);
}
