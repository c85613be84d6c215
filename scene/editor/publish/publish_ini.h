#pragma once

#include "scene/editor/publish/media_list.h"

/// What a publishing INI file asks for (docs/publishing.md), with the defaults of the keys that it lacks.
struct TPublishIni {
    /// `path` is absolute.
    static TPublishIni Read(const std::string& path);

    /// The INI's own, with a separator at its end.
    std::string folder;
    /// As they stand in the file, unchecked.
    std::string outDirectory, saverFileName;
    /// Absolute.
    std::string settings, icon;
    /// The pictures and texts of the screensaver's own, under their names in the pack.
    std::vector<TMediaFile> shellFiles;
};
