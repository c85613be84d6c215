#pragma once

#include "content/bake/kit/image.h"
#include "content/bake/kit/mesh_builder.h"
#include "content/bake/kit/output.h"
#include "engine/formats/graph_file.h"

/// A mesh file that has been written.
struct TProp {
    std::string file;
    TBoundBox bounds;
    std::string graph = {}; ///< empty for a prop that does not move
};

/// The files of one prop in "Data/Meshes", all named after it.
class TPropFiles {
public:
    TPropFiles(const TBakeOutput& output, std::string name) : output_(output), name_(std::move(name)) {}

    /// Each gives the texture's file name.
    std::string WriteOpaque(const TImage& picture, int quality = 91) const;
    std::string WriteWithAlpha(const TImage& picture) const;

    /// Adds a clip to the graph and gives its number. `suffix` ends the file's name, such as "_flap.esa".
    int WriteClip(const std::string& suffix, const Bytes& clip);
    /// Without nodes the graph loops its only clip. The first node is the start.
    TProp WriteMesh(const TMeshBuilder& mesh, std::vector<TAnimNode> nodes = {});
    /// A prop of one texture that does not move.
    TProp WriteRigid(const TShape& shape, const TImage& picture, int quality = 91);

private:
    const TBakeOutput& output_;
    std::string name_;
    std::vector<TAnimSequence> clips_;
};
