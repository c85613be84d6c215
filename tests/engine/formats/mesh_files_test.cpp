// The files here are laid out by hand, so that the readers are not judged by our own writers.
#include "engine/base/xml_reader.h"
#include "engine/formats/byte_writer.h"
#include "engine/formats/clip_file.h"
#include "engine/formats/emd_file.h"
#include "engine/formats/graph_file.h"
#include "tests/support/near.h"

#include <functional>

namespace {

/// Appends an int or a float as four bytes, and a text with its terminator.
class TLayout : public TByteWriter {
public:
    // The values go out from left to right, and the type of each picks its form: 0 is written as
    // an int and 0. as a float, so the dot matters.
    template <class... Values>
    void Put(const Values&... values)
    {
        (PutOne(values), ...);
    }

private:
    void PutOne(int value) { Write(value); }
    void PutOne(uint16_t value) { Write(value); }
    void PutOne(double value) { Write(float(value)); }
    void PutOne(const std::string& text) { WriteText(text); }
};

/// The values of SquareFile that cases change.
struct TSquare {
    // The parent belongs to the second bone, corner is the last corner of the second triangle, and
    // normal is the index used at that triangle's first corner. vertexCount changes just the count
    // that is written: four vertices follow in any case.
    uint16_t version = 0x306;
    int layers = 2, parent = 0, helperBone = 1, influenceBone = 1, vertexCount = 4, material = 0;
    int corner = 3, normal = 1, channels = 1, uv = 0;
    std::string name = "square";
};

/// Two triangles. Vertex 0 has five influences, and a normal for each triangle.
Bytes SquareFile(const TSquare& square)
{
    TLayout file;
    file.Put("emd", square.version, uint16_t(1), uint16_t(0));
    // Before 0x305 a material has 40 bytes to pass over and two names without a count; from 0x305
    // on a count stands before the names.
    if (square.version < 0x305) {
        file.Append(Bytes(40, 0xEE));
        file.Put(1, 0, "a.jpg", "a.jpg");
    } else {
        file.Put(1, 0, square.layers);
        for (int i = 0; i < square.layers; ++i)
            file.Put("a.jpg");
    }

    file.Put(2);
    // The first bone is the root, with parent -1. From 0x303 on a bone also has a rotation, here a
    // half turn about z, and the position 1, 2, 3.
    for (const int parent : {-1, square.parent}) {
        file.Put("bone", parent);
        if (square.version >= 0x303)
            file.Put(0., 0., 1., 0., 1., 2., 3.);
    }
    if (square.version >= 0x306)
        file.Put(1, "tip", square.helperBone, 0., 0., 0., 1., 4., 5., 6.);

    // The five weights add up to 1, with one influence more than a draw vertex holds. In 0x300
    // each is followed by 12 bytes to pass over.
    const auto putInfluences = [&] {
        for (const double weight : {0.5, 0.25, 0.125, 0.0625, 0.0625}) {
            file.Put(square.influenceBone, weight);
            file.Append(Bytes(square.version == 0x300 ? 12 : 0, 0xEE));
        }
    };
    file.Put(1, square.name, square.vertexCount);
    // Vertex 0 has its position, the influence count and the influences, then two normals, each
    // followed by the influences again without a count, then one channel with one texture
    // coordinate.
    file.Put(0., 0., 9., 5);
    putInfluences();
    file.Put(2, 0., 0., -1.);
    putInfluences();
    file.Put(0., 1., 0.);
    putInfluences();
    file.Put(1, 1, 0.25, 0.75);
    for (const double x : {1., 2., 3.})
        file.Put(x, 0., 0., 0, 1, 0., 0., -1., 1, 1, x, 0.);

    file.Put(1, square.material, 2);
    // Six position indexes come first, then six normal indexes that count within the normals of
    // their own vertex, then six texture coordinate indexes for each channel.
    file.Put(0, 1, 2, 0, 2, square.corner);
    file.Put(0, 0, 0, square.normal, 0, 0);
    file.Put(square.channels);
    for (int i = 0; i < square.channels; ++i)
        file.Put(square.uv, 0, 0, 0, 0, 0);
    return file.Data();
}

Bytes BoneClipFile(uint16_t version = 0x303, int step = 40, int keyCount = 2)
{
    TLayout file;
    // After the name and the -1 come the position keys and the rotation keys, each list behind its
    // count; within a key the time stands before the value.
    file.Put("esa", version, 30, step, 1, "root", -1);
    file.Put(keyCount, 0, 1., 2., 3., 30, 4., 5., 6.);
    file.Put(2, 0, 0., 0., 0., 1., 30, 0., 1., 0., 0.);
    return file.Data();
}

Bytes VertexClipFile(uint16_t version = 0x306, int step = 40, int vectorCount = 1)
{
    TLayout file;
    // Here a key has its position first, then its time, then its vectors. One vector follows in
    // each key, whatever vectorCount claims.
    file.Put("efa", version, 30, step, 1, "flag", 1, 2, vectorCount);
    file.Put(1., 2., 3., 0, 1., 0., 0.);
    file.Put(4., 5., 6., 30, 0., 0., 1.);
    return file.Data();
}

} // namespace

TEST(EMDFile, EveryVersionGivesTheSameDrawVertices)
{
    for (const uint16_t version : {0x300, 0x303, 0x305, 0x306}) {
        SCOPED_TRACE(version);
        const auto file = ParseEMD(SquareFile({.version = version}));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->materials.at(0).layers, (std::vector<std::string>{"a.jpg", "a.jpg"}));
        EXPECT_TRUE(file->materials[0].wrapU && !file->materials[0].wrapV);
        const Mat4 halfTurn = WithTranslation(ScalingMatrix({-1, -1, 1}), {1, 2, 3});
        // A file of 0x300 has no bind pose, and its bones get the identity.
        EXPECT_TRUE(Near(file->bones.at(1).bind.Matrix(), version == 0x300 ? Mat4() : halfTurn));
        EXPECT_EQ(file->helpers.size(), version == 0x306 ? 1u : 0u);

        // The second normal of vertex 0 makes a draw vertex; vertex 2 is shared.
        const TEMDObject& object = file->objects.at(0);
        // Vertex 0 becomes draw vertices 0 and 1, one for each normal, so vertices 1, 2 and 3 move
        // up to 2, 3 and 4. The second triangle, 0 2 3 with normal 1 at its first corner, turns
        // into 1 3 4.
        EXPECT_EQ(object.sources, (std::vector{0, 0, 1, 2, 3}));
        EXPECT_EQ(object.groups.at(0).indices, (std::vector<uint16_t>{0, 2, 3, 1, 3, 4}));
        const TEMDVertex& split = object.vertices.at(1);
        EXPECT_EQ(split.position, (Vec3{0, 0, 9}));
        EXPECT_EQ(split.normal, (Vec3{0, 1, 0}));
        EXPECT_EQ(split.uv, (std::array<Vec2, 2>{{{0.25f, 0.75f}, {0, 0}}}));
        // The fifth influence is dropped and the others are not scaled up: they add up to 0.9375.
        EXPECT_EQ(split.weights, (std::array{0.5f, 0.25f, 0.125f, 0.0625f}));
        EXPECT_EQ(split.bones, (std::array<uint8_t, 4>{1, 1, 1, 1}));
        // A vertex without influences gets the full weight in its first slot.
        EXPECT_EQ(object.vertices.at(4).weights, (std::array<float, 4>{1, 0, 0, 0}));
    }
}

TEST(EMDFile, InconsistentFilesAreRefused)
{
    // The bones are 0 and 1 and the vertices 0 to 3, so 2 and 4 are the first indexes past the
    // end. All nine layers are written, so it is the limit of eight that refuses them and not the
    // end of the data.
    const TSquare faulty[] = {
        {.version = 0x304},
        {.layers = 9},
        {.parent = 2},
        {.helperBone = 2},
        {.influenceBone = 2},
        {.influenceBone = -1},
        {.vertexCount = INT32_MAX},
        {.material = 1},
        {.material = -2},
        {.corner = 4},
        {.corner = -1},
        {.normal = 2},
        {.channels = 0},
        {.channels = 2},
        {.uv = 1},
        {.name = std::string(64, 'n')},
    };
    for (const TSquare& square : faulty)
        EXPECT_FALSE(ParseEMD(SquareFile(square))) << "case " << &square - faulty;
    // Eight layers are still allowed, and a helper's bone and a group's material may be -1, unlike
    // the bone of an influence.
    EXPECT_TRUE(ParseEMD(SquareFile({.layers = 8, .helperBone = -1, .material = -1})));
}

TEST(EMDFile, ObjectsAndDrawVerticesAreLimited)
{
    TLayout many;
    many.Put("emd", uint16_t(0x305), 0, 0, 10000);
    for (int i = 0; i < 10000; ++i)
        many.Put("", 0, 0);
    // Objects past 9950 are left out, while the file itself is accepted.
    EXPECT_EQ(ParseEMD(many.Data()).value().objects.size(), 9950u);

    // A 16-bit index reaches 65536 draw vertices, 0 to 65535; one more has to be refused, or its
    // index would wrap round to 0.
    for (const int count : {65536, 65537}) {
        TLayout file;
        file.Put("emd", uint16_t(0x305), 0, 0, 1, "", count);
        for (int i = 0; i < count; ++i)
            file.Put(0., 0., 0., 0, 1, 0., 1., 0., 0);
        file.Put(1, -1, count);
        for (int i = 0; i < count; ++i)
            file.Put(i, i, i);
        // Zeros serve as the three normal indexes of each triangle, 12 bytes, and as a channel
        // count of 0.
        file.Append(Bytes(size_t(count) * 12 + 4));
        EXPECT_EQ(ParseEMD(file.Data()).has_value(), count == 65536);
    }
}

TEST(ClipFile, KeysAreReadInTheirOrder)
{
    const TESAFile bones = ParseESA(BoneClipFile()).value();
    EXPECT_EQ(bones.length, 30);
    EXPECT_EQ(bones.step, 40);
    EXPECT_EQ(bones.bones.at(0).positions.at(1).time, 30);
    EXPECT_EQ(bones.bones[0].positions[1].position, (Vec3{4, 5, 6}));
    EXPECT_EQ(bones.bones[0].rotations.at(1).rotation.y, 1);

    const TEFAFile vertices = ParseEFA(VertexClipFile()).value();
    EXPECT_EQ(vertices.objects.at(0).name, "flag");
    const TVertexTrack& track = vertices.objects[0].tracks.at(0);
    EXPECT_EQ(track.keys.at(1).time, 30);
    EXPECT_EQ(track.keys[1].position, (Vec3{4, 5, 6}));
    EXPECT_EQ(track.vectors, (std::vector<Vec3>{{1, 0, 0}, {0, 0, 1}}));
}

TEST(ClipFile, InconsistentFilesAreRefused)
{
    EXPECT_FALSE(ParseESA(BoneClipFile(0x306)));
    EXPECT_FALSE(ParseESA(BoneClipFile(0x303, 0)));
    EXPECT_FALSE(ParseESA(BoneClipFile(0x303, 40, INT32_MAX)));
    // 0x303 is a version that ParseESA takes, so the version is not what causes this refusal.
    EXPECT_FALSE(ParseESA(VertexClipFile(0x303)));
    EXPECT_FALSE(ParseEFA(VertexClipFile(0x303)));
    EXPECT_FALSE(ParseEFA(VertexClipFile(0x306, 0)));
    EXPECT_FALSE(ParseEFA(VertexClipFile(0x306, 40, INT32_MAX)));
}

TEST(MeshFiles, TruncatedFilesAreRefusedAndDamagedOnesDoNoHarm)
{
    const std::pair<Bytes, std::function<bool(ByteView)>> formats[] = {
        {SquareFile({}), [](ByteView bytes) { return ParseEMD(bytes).has_value(); }},
        {BoneClipFile(), [](ByteView bytes) { return ParseESA(bytes).has_value(); }},
        {VertexClipFile(), [](ByteView bytes) { return ParseEFA(bytes).has_value(); }},
    };
    for (const auto& [whole, parses] : formats) {
        for (size_t i = 0; i < whole.size(); ++i) {
            EXPECT_FALSE(parses(ByteView(whole).first(i))) << i << " of " << whole.size();
            // As the top byte of an int count, 0x7F makes it huge and 0xFF makes it negative.
            for (const uint8_t value : {0x00, 0x03, 0x7F, 0xFF}) {
                Bytes damaged = whole;
                damaged[i] = value;
                parses(damaged); // the sanitizers judge
            }
        }
    }
}

TEST(GraphFile, SurvivesWritingAndReading)
{
    // The second node leaves most of its fields alone, so that defaults make the trip too, and the
    // start node's name has characters that XML must escape.
    const TAnimGraphFile graph = {
        .startNode = "a<&>\"b",
        .nodes = {{.name = "walk",
                   .sequence = 1,
                   .looped = false,
                   .defLink = 1,
                   .links = {{"go", "pick", 0.5f}, {"", "walk", 0.125f}},
                   .events = {{1.25f, "command", {"1", "2", "3", "4", "5", "6", "7"}}},
                   .startFrame = 3,
                   .endFrame = 4,
                   .position = {0.25f, -2}},
                  {.name = "pick", .logicNode = true, .rndLinkMove = true}},
        .sequences = {{"a.esa"}, {"b.efa", "\\Other\\"}},
        .counter = 7,
    };
    const std::string path = testing::TempDir() + "graph_file_test.eap";
    ASSERT_TRUE(WriteAnimGraph(path, graph));
    EXPECT_EQ(ReadAnimGraph(TXmlDocument::FromFile(path)), graph);
    std::remove(path.c_str());
}

// A file made by hand or by another version: what no reader takes comes back in the element that held it.
TEST(GraphFile, KeepsWhatNoReaderTakesInItsElement)
{
    const auto graph = ReadAnimGraph(TXmlDocument::FromText(
        "<AnimGraph><Author val='me'/><AnimNode><Name val='a'/><Colour val='red'/><AnimLink><AnimNode "
        "val='a'/>"
        "<Weight val='2'/></AnimLink><Event><Volume><db val='-3'/></Volume></Event></AnimNode>"
        "<AnimSequence><Name val='a.esa'/><Rate val='30'/></AnimSequence></AnimGraph>"));
    ASSERT_TRUE(graph);
    const std::string path = testing::TempDir() + "graph_kept_test.eap";
    ASSERT_TRUE(WriteAnimGraph(path, *graph));
    const auto again = ReadAnimGraph(TXmlDocument::FromFile(path));
    std::remove(path.c_str());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *graph);
    // Joins the kept elements as their name and first attribute value, so that one string compares
    // names, values and order.
    const auto names = [](const std::vector<TXmlCopy>& kept) {
        std::string text;
        for (const TXmlCopy& element : kept)
            text +=
                element.name + (element.attributes.empty() ? "" : "=" + element.attributes[0].second) + " ";
        return text;
    };
    EXPECT_EQ(names(again->kept), "Author=me ");
    ASSERT_EQ(again->nodes.size(), 1u);
    EXPECT_EQ(names(again->nodes[0].kept), "Colour=red ");
    EXPECT_EQ(names(again->nodes[0].links.at(0).kept), "Weight=2 ");
    ASSERT_EQ(again->nodes[0].events.at(0).kept.size(), 1u);
    // Volume has no attribute of its own; what counts is that its child came back with it.
    EXPECT_EQ(names(again->nodes[0].events[0].kept[0].children), "db=-3 ");
    EXPECT_EQ(names(again->sequences.at(0).kept), "Rate=30 ");
}

TEST(GraphFile, WhatIsMissingKeepsItsDefault)
{
    EXPECT_FALSE(ReadAnimGraph(TXmlDocument::FromText("<Scene/>")));

    const auto document = TXmlDocument::FromText(
        "<AnimGraph><AnimNode><Event><p2 val='" + std::string(40, 'p') +
        "'/></Event><AnimLink><AnimNode val='b'/></AnimLink><Looped val='2'/></AnimNode></AnimGraph>");
    // The 40 characters of p2 are cut to 31 while the parameter before it stays empty, and a
    // Looped of 2 reads as false.
    const TAnimNode node = ReadAnimGraph(document).value().nodes.at(0);
    EXPECT_FALSE(node.looped);
    EXPECT_EQ(node.sequence, -1);
    EXPECT_EQ(node.links.at(0), (TAnimLink{"", "b", 0.2f}));
    EXPECT_EQ(node.events.at(0), (TAnimEvent{0, "", {"", std::string(31, 'p')}}));
}
