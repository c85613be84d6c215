// The cone that the editor draws around a selected emitter.
#include "scene/nodes/particles/emitter.h"
#include "tests/support/scene/scene_test.h"

namespace {

constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr float kDistance = 10;

using SpawnCone = TSceneTest;

/// The cone's colour, faint over black, on the row through the middle of the screen at that many units to
/// the emitter's side.
bool IsConeBeside(const TImage& frame, float units)
{
    const float projected = units / kDistance * DefaultPerspective().m[0][0] * float(TSceneTest::kWidth) / 2;
    const int x = TSceneTest::kWidth / 2 - int(projected), y = TSceneTest::kHeight / 2;
    return !PixelIs(frame, x, y, 0x000000, 4);
}

TEST_F(SpawnCone, HasARadiusOfTwoWhateverTheEmitter)
{
    const TEmitterNode* previous = nullptr;
    for (const char* type :
         {"ParticaleEmmiter", "ParticaleBoxEmmiter", "ParticaleModelEmmiter", "ParticaleModelBoxEmmiter"}) {
        SCOPED_TRACE(type);
        // The whole sphere, turned so that its band would show a scaled rotation, and no particles.
        auto& emitter = Load<TEmitterNode>(type, type, At({0, 0, kDistance}));
        emitter.Mat_Rotate = RotationY(0.5f);
        emitter.Spawn.NumPerSpawn = 0;
        OpenPanel(emitter);
        if (previous) // once its panel is closed
            g_SceneManager.DeleteNode(*previous);
        previous = &emitter;
        const TImage frame = DrawScene(kBlack);
        SaveScreenshot(frame, type);
        EXPECT_TRUE(IsConeBeside(frame, 1.6f));
        EXPECT_FALSE(IsConeBeside(frame, 2.2f));
    }
}

} // namespace
