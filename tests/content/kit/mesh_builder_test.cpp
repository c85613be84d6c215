#include "content/bake/kit/mesh_builder.h"
#include "engine/base/math.h"
#include "engine/formats/clip_file.h"
#include "tests/support/near.h"

TEST(MeshShape, TrianglesAndNormalsFaceOutwards)
{
    const TShape convex[] = {
        Box({1, 2, 3}),
        Sphere(2),
        Cylinder(1, 2).Moved({0, -1, 0}),
        Rod({-1, -2, 0}, {1, 2, 0}, 0.3f),
        Sphere(1).Scaled({-1, 2, 1}),
        Quad({-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}),
    };
    for (const TShape& shape : convex) {
        SCOPED_TRACE(&shape - convex);
        ASSERT_FALSE(shape.triangles.empty());
        for (const auto& [a, b, c] : shape.triangles) {
            const TEMDVertex& corner = shape.vertices[a];
            const Vec3 face = Normalize(CrossProduct(shape.vertices[b].position - corner.position,
                                                     shape.vertices[c].position - corner.position));
            ASSERT_GT(Dot(face, corner.position), 0);
            ASSERT_GT(Dot(face, corner.normal), 0.8f);
        }
    }
    for (const TEMDVertex& vertex : Sphere(1).vertices)
        ASSERT_TRUE(Near(vertex.normal, vertex.position, 0.02f)) << "at a seam or a pole";
}

TEST(MeshBuilder, ABoneCarriesItsChildren)
{
    TMeshBuilder arm;
    const int shoulder = arm.AddBone("shoulder", -1, {0, 5, 0});
    arm.AddBone("elbow", shoulder, {2, 5, 0});
    const auto bend = [](int, float phase) { return RotationZ(phase * kPi / 2); };
    const TESAFile clip = ParseESA(arm.EncodeBoneClip(250, 100, bend)).value();

    const TBoneTrack& elbow = clip.bones.at(1);
    ASSERT_EQ(elbow.positions.size(), 4u);
    EXPECT_EQ(elbow.positions.back().time, 250);
    EXPECT_TRUE(Near(elbow.positions.back().position, {0, 7, 0}));
    EXPECT_TRUE(Near(RotationMatrix(elbow.rotations.back().rotation), RotationZ(kPi)));
}
