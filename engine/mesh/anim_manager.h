#pragma once

#include "engine/formats/graph_file.h"

#include <string_view>

class TAnimClip;
class TAnimGraph;

/// A graph file that was asked for, and the clip files that it named when it was last read.
struct TAnimFileEntry {
    std::string name;
    std::string path;
    std::vector<TAnimSequence> clips;
};

/// Loads graphs and clips, from loose files or from the media pack, into objects that their owners supply. It
/// keeps none of them.
class TAnimManager {
public:
    /// Reads `path` + `name`. A file that is missing or holds no graph leaves `graph` as it was.
    void LoadGraph(std::string_view name, std::string_view path, TAnimGraph& graph);
    /// `path` lies below the current directory, and may start with a separator. A file that is missing or
    /// damaged leaves `clip` as it was.
    void LoadClip(TAnimClip& clip, std::string_view name, std::string_view path) const;

    /// Each once, in the order of their first loading: what a published scene needs.
    const std::vector<TAnimFileEntry>& Files() const { return files_; }

    bool UsePack = false;

private:
    std::vector<TAnimFileEntry> files_;
};

extern TAnimManager g_AnimManager;
