/*
 * Bakes the block's mesh, clips and animation graphs once per suite, and gives the tests a way to
 * load a block and read its colour in a frame. The clips last one second and move the block by
 * whole units, so a test can tell its place from the time advanced.
 */
#include "tests/scene/nodes/model/model_fixture.h"

#include "content/bake/kit/mesh_builder.h"
#include "engine/formats/graph_file.h"
#include "engine/system/files.h"

void TModelTest::SetUpTestSuite()
{
    CreateFolders("Data\\Meshes\\");
    const auto write = [](const std::string& name, const Bytes& bytes) {
        ASSERT_TRUE(WriteFileBytes("Data/Meshes/" + name, bytes));
    };
    WriteSolidTga("Data/Meshes/red.tga", 0xFF000000 | kRed);

    TMeshBuilder block;
    int bone = -1;
    // The loop leaves the index of the last bone in `bone`, so the cube hangs on the highest index
    // a mesh may have.
    for (size_t i = 0; i < TMeshBuilder::kMaxBones; ++i)
        bone = block.AddBone("bone", -1, {0, float(i), 0});
    block.Add(Box({1, 1, 1}).BoundTo(bone), block.AddMaterial("red.tga"));
    block.AddHelper("top", bone, TranslationMatrix({0, 0.5f, 0}));
    write("block.emd", block.Encode());

    const auto slide = [&](float from, float to) {
        return block.EncodeBoneClip(1000, 100, [&](int moved, float phase) {
            return TranslationMatrix({moved == bone ? Lerp(from, to, phase) : 0, 0, 0});
        });
    };
    write("right.esa", slide(0, 4));
    // Equal ends make a clip that rests at x -2.
    write("left.esa", slide(-2, -2));
    write("up.efa", block.EncodeVertexClip(1000, 100, {"Mesh"}, [](Vec3 rest, float phase) {
        return rest + Vec3{0, 4 * phase, 0};
    }));

    TAnimNode move = {.name = "move", .sequence = 0, .looped = false};
    move.events = {{0.5f, "command", {"target", "Activate"}}};
    ASSERT_TRUE(WriteAnimGraph("Data/Meshes/up.eap", {.nodes = {move}, .sequences = {{"up.efa"}}}));
    // The link is added after "up.eap" was written, so only "right.eap" has it.
    move.links = {{"Turn", "rest", 1}};
    ASSERT_TRUE(WriteAnimGraph("Data/Meshes/right.eap",
                               {.nodes = {move, {"rest", 1}}, .sequences = {{"right.esa"}, {"left.esa"}}}));
}

TNode_Model& TModelTest::AddBlock(std::string_view name, Vec3 position, std::string_view graph)
{
    return Load<TNode_Model>("Model", name,
                             At(position) + Val("FileName", "block.emd") + Val("AnimGraphName", graph));
}

uint32_t TModelTest::ColorAt(const TImage& frame, Vec3 point)
{
    // Dividing by w gives -1 to 1 across the frame, with y upwards, while pixel rows count
    // downwards. The point must lie in front of the camera, and the camera must be the one the
    // frame was drawn with.
    const Vec4 clip = TransformHomogeneous(point, g_RenderDevice.GetViewProjection());
    return PixelAt(frame, int((1 + clip.x / clip.w) * kWidth / 2), int((1 - clip.y / clip.w) * kHeight / 2));
}
