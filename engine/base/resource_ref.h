#pragma once

#include <string>

/// A handle of a texture or a mesh. It owns nothing and stays valid for the life of its manager.
struct TResourceRef {
    /// The limit of a name or folder that comes from a file.
    static constexpr size_t kMaxText = 127;

    std::string name = "none";
    std::string folder;
    /// Into the manager's table; -1 names nothing.
    int index = -1;
};
