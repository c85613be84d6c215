#pragma once

#include "engine/base/resource_ref.h"
#include "engine/base/win32.h"
#include "engine/mesh/emd_mesh.h"

struct TMeshEntry {
    std::string name;
    std::string path;
    /// Null while it is not loaded.
    std::unique_ptr<TEMDMesh> mesh;
};

/// Loads each mesh once, from a loose file or from the media pack, and keeps it until the process ends.
class TMeshManager {
public:
    /// The mesh of the file `path` + `name`; both are compared byte for byte. One that does not load is
    /// logged and, unless Quiet, reported in a message box owned by the device's window; one merely missing
    /// from the pack is neither. It has an index all the same, and the next Load tries again.
    TResourceRef Load(std::string_view name, std::string_view path);
    /// Null unless it is loaded.
    TEMDMesh* GetMesh(const TResourceRef& mesh) const;

    void ResolveTextures(const TResourceRef& mesh) const;
    void ReleaseTextures(const TResourceRef& mesh) const;

    const std::vector<TMeshEntry>& Entries() const { return entries_; }

    bool UsePack = false;
    /// No message boxes: for a program that nobody is there to answer, such as the show.
    bool Quiet = false;

private:
    void LoadEntry(TMeshEntry& entry) const;

    std::vector<TMeshEntry> entries_;
};

extern TMeshManager g_MeshManager;
