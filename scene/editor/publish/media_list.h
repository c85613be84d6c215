#pragma once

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
    /// own textures, and the files that the scene's nodes name without having loaded them.
    void AddSceneMedia();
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

    std::vector<TMediaFile> files_;
};
