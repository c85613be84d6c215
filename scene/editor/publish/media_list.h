#pragma once

#include "scene/named_files.h"

#include <string>
#include <vector>

/// A file on its way into an output.
struct TMediaFile {
    /// Absolute.
    std::string source;
    /// Relative, and spelled as the program that plays the scene will ask for it.
    std::string name;
};

/// The files of one output, each name once.
class TMediaList {
public:
    void Add(std::string source, std::string name);
    /// The meshes, textures and animation files that the managers have been asked for, but for the editor's
    /// own textures, and every file that the scene file at `scenePath` names, directly or through its meshes,
    /// graphs and frame lists, which the managers may never have been asked for or may have forgotten: the
    /// scene in memory may differ from it.
    void AddSceneMedia(const std::string& scenePath);
    void AddEffects();

    /// Drops the files that do not exist or whose names lead out of the output, names them in the log, and
    /// gives their number.
    int DropUnusable();
    /// A file that deleting `folder` would destroy, or null.
    const TMediaFile* FindSourceIn(const std::string& folder) const;

    const std::vector<TMediaFile>& Files() const { return files_; }

private:
    /// A file under the current directory that keeps its path.
    void AddInPlace(std::string_view path);
    /// With what it names.
    void AddNamed(const TNamedFile& file);

    std::vector<TMediaFile> files_;
};
