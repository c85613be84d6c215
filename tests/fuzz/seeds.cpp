// Writes small valid files for the fuzzers to start from: fuzz_seeds FOLDER fills FOLDER/READER/.
#include "content/bake/kit/image.h"
#include "content/bake/kit/mesh_builder.h"
#include "content/bake/kit/output.h"
#include "engine/formats/rar_archive.h"
#include "engine/formats/rar_writer.h"
#include "tests/support/paths.h"
#include "tests/support/sound/wav.h"

namespace {

// A single mesh gives three seeds: the quad itself, a clip that turns its bone, and a clip that
// scales the vertices of the part named Mesh from nothing upwards with the phase.
void WriteMeshes(const TBakeOutput& output)
{
    TMeshBuilder mesh;
    const int bone = mesh.AddBone("bone", -1, {});
    mesh.AddHelper("helper", bone, {});
    mesh.Add(Quad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}).BoundTo(bone), mesh.AddMaterial("a.tga"));
    output.Write("emd/quad", mesh.Encode());
    output.Write("esa/turn", mesh.EncodeBoneClip(100, 40, [](int, float phase) { return RotationY(phase); }));
    output.Write("efa/grow", mesh.EncodeVertexClip(100, 40, {"Mesh"},
                                                   [](Vec3 rest, float phase) { return rest * phase; }));
}

void WriteArchives(const TBakeOutput& output)
{
    // The seed is written only if the member could be added.
    if (TRarWriter stored; stored.Add("Data\\a.txt", AsBytes("some text")))
        output.Write("rar/stored", stored.Data());
    for (const std::string name : {"test_v2.rar", "test_v2solid5.rar", "rar202-comment-nopsw.rar"}) {
        // A sample that cannot be read counts as empty bytes, unlike a content file in
        // CopyContent, where it is an error.
        const Bytes sample = ReadFileBytes(SamplePath("rar/" + name)).value_or(Bytes());
        output.Write("rar/" + name, sample);
        const TRarArchive archive(sample);
        TByteWriter stream;
        for (const TRarMember& member : archive.Members()) {
            // Such a member has not been compressed, and the rar_stream reader would take its
            // bytes for packed data.
            if (member.packed.size() == member.size)
                continue; // stored
            // Must match what the rar_stream reader takes: the packed size, the unpacked size,
            // then the packed bytes. Both sizes have to stay below 65536 to survive the cast.
            stream.Write(uint16_t(member.packed.size()));
            stream.Write(uint16_t(member.size));
            stream.Append(member.packed);
        }
        output.Write("rar_stream/" + name, stream.Data());
    }
}

void CopyContent(const TBakeOutput& output, std::string_view seed, const std::string& file)
{
    const std::optional<Bytes> bytes = ReadFileBytes(SourcePath("content/Data/" + file));
    // FailBake must not return, since the bytes are dereferenced right after it.
    if (!bytes)
        FailBake("Cannot read " + file);
    output.Write(seed, *bytes);
}

} // namespace

int main(int argc, char** argv)
{
    // The part of a name before the slash has to be the reader's name in FUZZ_READER: bmp/small is
    // a seed for fuzz_bmp.
    const TBakeOutput output(argc, argv);
    WriteMeshes(output);
    WriteArchives(output);
    output.Write("bmp/small", EncodeBmp(TImage(3, 2)));
    output.Write("ico/one", Bytes{0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 32, 0, 2, 0, 0, 0, 22, 0, 0, 0, 7, 7});
    output.Write("ifl/two", AsBytes("a.tga 0.5\r\nb.jpg 1\r\n"));
    output.Write("wav/short", MakeSteadyWav(1000, 16));
    // Format tag 3 means float samples. Four bytes of 0x3F make a float of about 0.747, an
    // ordinary level, and 64 bytes make 8 stereo frames.
    output.Write("wav/float", MakeWav(Bytes(64, 0x3F), {.channels = 2, .bits = 32, .formatTag = 3}));
    CopyContent(output, "effect/sky", "Shaders/SkyBox.fx");
    CopyContent(output, "effect/model", "Shaders/EMD/Single.fx");
    CopyContent(output, "layout/panel", "Editor/Node GUI/SkyBox_GUI.txt");
}
