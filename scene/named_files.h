// The files that the elements of a scene file name, as the node types that read them describe those elements.
#pragma once

#include "engine/base/resource_ref.h"
#include "engine/base/xml_reader.h"

#include <span>
#include <string>
#include <vector>

/// What a named file is, which tells what it names in its turn.
enum class TFileKind {
    /// A picture, or a frame list of pictures in its own folder.
    Texture,
    /// An EMD mesh, whose materials name pictures in its folder or in "Data\Textures\".
    Mesh,
    /// An animation graph, which names its clips.
    Graph,
};

/// An element of a node's or sub-node's properties whose text names a file that the node loads.
struct TFileElement {
    /// Every element of that name counts.
    const char* name;
    /// Where the node looks for the file, relative to the current directory, with a separator at its end.
    const char* folder;
    TFileKind kind = TFileKind::Texture;
    /// The element beside it that holds the folder instead, where the file has one.
    const char* folderElement = nullptr;
    /// The element of which each holds one such element, where they do not lie in the properties themselves.
    const char* parent = nullptr;
    /// The node cuts a longer name or folder to this many characters before it asks for the file.
    size_t maxLength = TResourceRef::kMaxText;
    /// A text that names no file, besides "" and "none".
    const char* noFile = nullptr;
};

struct TNamedFile {
    /// With a separator at its end.
    std::string folder;
    std::string name;
    TFileKind kind;
    bool operator==(const TNamedFile&) const = default;
};

/// Appends what those elements of `properties` name.
void CollectNamedFiles(std::span<const TFileElement> elements, TXmlElement properties,
                       std::vector<TNamedFile>& files);
