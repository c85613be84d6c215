/*
 * Tests meshes from loading to the drawn pixels, with small files made by TMeshBuilder and with
 * the editor's baked markers. Some tests go through a manager's handle, which stays the same while
 * the mesh or its textures are read anew. Colours are checked against a frame whose background is
 * 0x0000FF.
 */
#include "content/bake/kit/mesh_builder.h"
#include "engine/base/math.h"
#include "engine/mesh/mesh_manager.h"
#include "engine/system/files.h"
#include "tests/support/near.h"
#include "tests/support/windows/device_test.h"
#include "tests/support/windows/pixels.h"

using Mesh = TDeviceTest;

TEST_F(Mesh, IsPlacedByTheCentreOfItsBox)
{
    TMeshBuilder builder;
    builder.Add(Box({2, 4, 2}).Moved({10, 2, 0}), -1);
    builder.AddHelper("top", -1, TranslationMatrix({10, 4, 0}));
    TEMDMesh mesh;
    ASSERT_TRUE(mesh.Load("box.emd", builder.Encode()));

    // The box is 4 high, so a height of 8 doubles it. The matrix gives its rotation alone: the 99s
    // are ignored, and the box's centre goes to the position.
    mesh.Place(8, WithTranslation(RotationZ(kPi / 2), {99, 99, 99}), {5, 0, 0});
    EXPECT_TRUE(Near(TransformPoint({10, 2, 0}, mesh.World()), {5, 0, 0}));
    // The half extents are scaled but not turned: (1, 2, 1) doubled.
    EXPECT_TRUE(Near(mesh.HalfExtents().Max(), {2, 4, 2}));
    // The helper is 2 above the centre. Doubled and turned towards -x that is 4, and 5 - 4 = 1.
    // The matrix returned carries no scale.
    EXPECT_TRUE(Near(mesh.GetHelperWorldMatrix(0).value(), WithTranslation(RotationZ(kPi / 2), {1, 0, 0})));
    EXPECT_FALSE(mesh.GetHelperWorldMatrix(1));
    std::vector<TBoxCorners> boxes;
    mesh.GetWorldBoxes(boxes);
    EXPECT_TRUE(Near(boxes.at(0)[0], {9, 2, 2}));

    TMeshBuilder flat;
    flat.Add(Quad({0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {}), -1);
    ASSERT_TRUE(mesh.Load("flat.emd", flat.Encode()));
    // The quad has no height to divide by, yet the scale must be finite.
    EXPECT_FLOAT_EQ(mesh.ScaleToHeight(10), 0.19996002f);
}

TEST_F(Mesh, FindsItsTexturesAndReadsThemAgain)
{
    CreateFolders("Own\\");
    WriteSolidTga("Own/beside.tga", 0xFFFF0000);
    WriteSolidTga("Data/Textures/common.tga", 0xFF00FF00);
    WriteSolidTga("Own/sheer.tga", 0x40FFFFFF);
    TMeshBuilder builder;
    float x = -1;
    for (const char* texture : {"beside.tga", "sheer.tga", "common.tga"})
        builder.Add(Box({1, 1, 0.1f}).Moved({x++, 0, 0}), builder.AddMaterial(texture));
    ASSERT_TRUE(WriteFileBytes("Own/three.emd", builder.Encode()));
    const TResourceRef handle = g_MeshManager.Load("three.emd", "Own/");
    const auto draw = [&] { g_MeshManager.GetMesh(handle)->Render(TranslationMatrix({0, 0, 5}), 100); };

    const TImage frame = DrawFrame(draw);
    EXPECT_TRUE(PixelIs(frame, 220, 300, 0xFF0000));
    EXPECT_TRUE(PixelIs(frame, 400, 300, 0x0000FF)) << "below the alpha reference";
    EXPECT_TRUE(PixelIs(frame, 580, 300, 0x00FF00));

    // The name stays and the contents change, so yellow can appear only if the file is read again.
    WriteSolidTga("Own/beside.tga", 0xFFFFFF00);
    g_MeshManager.ReleaseTextures(handle);
    g_MeshManager.ResolveTextures(handle);
    EXPECT_TRUE(PixelIs(DrawFrame(draw), 220, 300, 0xFFFF00));
}

TEST_F(Mesh, AFailedLoadKeepsItsEntryAndIsTriedAgain)
{
    TMeshManager manager;
    manager.Quiet = true;
    TMeshBuilder builder;
    builder.Add(Sphere(1), -1);
    const Bytes file = builder.Encode();
    // One byte short, so the load fails, but the name still gets an entry for the next attempt to
    // reuse.
    ASSERT_TRUE(WriteFileBytes("late.emd", ByteView(file).first(file.size() - 1)));
    const TResourceRef failed = manager.Load("late.emd", "");
    EXPECT_EQ(manager.GetMesh(failed), nullptr);

    ASSERT_TRUE(WriteFileBytes("late.emd", file));
    EXPECT_EQ(manager.Load("late.emd", "").index, failed.index);
    const TEMDMesh* mesh = manager.GetMesh(failed);
    EXPECT_NE(mesh, nullptr);
    // Once loaded, the mesh is shared: another load gives the same address.
    EXPECT_EQ(manager.GetMesh(manager.Load("late.emd", "")), mesh);
}

TEST_F(Mesh, EveryMarkerIsBakedAndDrawn)
{
    LookAt({-3, 4, -9}, {0, 0, 0});
    int place = 0;
    std::vector<std::pair<TEMDMesh*, Mat4>> markers;
    for (const char* name :
         {"Sphere.emd", "arrow.EMD", "Lamp.EMD", "fonar.EMD", "camera.EMD", "speaker.EMD"}) {
        TEMDMesh* mesh = g_MeshManager.GetMesh(g_MeshManager.Load(name, "Data/Editor/Meshes/"));
        ASSERT_NE(mesh, nullptr) << name;
        // Two rows of three: place 4 is in column 4 % 3 - 1 = 0 of the lower row.
        mesh->Place(2, RotationY(2.6f), {2.4f * float(place % 3 - 1), place < 3 ? 1.4f : -1.4f, 0});
        markers.emplace_back(mesh, mesh->World());
        ++place;
        const TImage alone = DrawFrame([&] { mesh->Render(mesh->World(), 100); });
        EXPECT_GT(kWidth * kHeight - CountPixels(alone, 0x0000FF), 2000) << name;
        // An untextured marker would show as pure white; a few such pixels are allowed.
        EXPECT_LT(CountPixels(alone, 0xFFFFFF, 0), 50) << name << " has no texture";
    }
    const auto drawAll = [&] {
        for (const auto& [mesh, world] : markers)
            mesh->Render(world, 100);
    };
    SaveScreenshot(DrawFrame(drawAll, 0xFF506070), "markers");
}
