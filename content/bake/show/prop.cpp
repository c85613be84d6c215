/*
 * Writes the files of a prop and collects its clips until WriteMesh ties them into a graph.
 * Textures and clips therefore come first, the mesh last. Returned names leave out the folder.
 */
#include "content/bake/show/prop.h"

#include "content/bake/kit/daylight.h"

namespace {

constexpr char kFolder[] = "Data/Meshes/";

} // namespace

std::string TPropFiles::WriteOpaque(const TImage& picture, int quality) const
{
    // The path depends on the prop's name alone, so a second opaque picture would go to the same
    // file.
    output_.Write(kFolder + name_ + kUnharmedJpeg, EncodeJpeg(picture, quality));
    return name_ + kUnharmedJpeg;
}

std::string TPropFiles::WriteWithAlpha(const TImage& picture) const
{
    output_.Write(kFolder + name_ + ".tga", EncodeTga(picture));
    return name_ + ".tga";
}

int TPropFiles::WriteClip(const std::string& suffix, const Bytes& clip)
{
    output_.Write(kFolder + name_ + suffix, clip);
    clips_.push_back({name_ + suffix});
    return int(clips_.size()) - 1;
}

TProp TPropFiles::WriteMesh(const TMeshBuilder& mesh, std::vector<TAnimNode> nodes)
{
    TProp prop = {name_ + ".emd", mesh.Bounds(), clips_.empty() ? "" : name_ + ".eap"};
    output_.Write(kFolder + prop.file, mesh.Encode());
    // Without clips, any nodes passed in are ignored.
    if (clips_.empty())
        return prop;
    // This also guarantees that `nodes[0]` exists below. Sequence 0 is the first clip written.
    if (nodes.empty())
        nodes.push_back({.name = "Idle", .sequence = 0});
    if (!WriteAnimGraph(output_.PathOf(kFolder + prop.graph), {nodes[0].name, nodes, clips_}))
        FailBake("Cannot write " + prop.graph);
    return prop;
}

TProp TPropFiles::WriteRigid(const TShape& shape, const TImage& picture, int quality)
{
    TMeshBuilder mesh;
    mesh.Add(shape, mesh.AddMaterial(WriteOpaque(picture, quality)));
    return WriteMesh(mesh);
}
