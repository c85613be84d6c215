/*
 * Keeps a list of meshes found by name and path, and hands out references that carry an index into
 * it. Load finds or appends the entry and reads the file only while the entry has no mesh. GetMesh
 * turns a reference back into a pointer, and the texture calls go through it, doing nothing for a
 * mesh that is not loaded. Entries are not removed or reordered here, so an index stays valid.
 */
#include "engine/mesh/mesh_manager.h"

#include "engine/base/log.h"
#include "engine/render/render_device.h"
#include "engine/system/media_pack.h"
#include "engine/system/modal.h"

#include <algorithm>
#include <new>

TMeshManager g_MeshManager;

TResourceRef TMeshManager::Load(std::string_view name, std::string_view path)
{
    auto entry =
        std::ranges::find_if(entries_, [&](const auto& e) { return e.name == name && e.path == path; });
    if (entry == entries_.end())
        entry = entries_.insert(entry, {std::string(name), std::string(path), nullptr});
    // An index and not a pointer, because a later insert may move the entries. The mesh itself
    // stays where it is, behind its unique_ptr.
    TResourceRef handle = {entry->name, entry->path, int(entry - entries_.begin())};
    if (!entry->mesh)
        LoadEntry(*entry);
    return handle;
}

void TMeshManager::LoadEntry(TMeshEntry& entry) const
{
    const std::string file = entry.path + entry.name;
    const std::optional<Bytes> image = ReadMediaFile(file, UsePack);
    if (!image && UsePack)
        return;
    try {
        // The mesh is built aside and moved into the entry only on success, so a failed load
        // leaves the entry null.
        if (auto mesh = std::make_unique<TEMDMesh>(); image && mesh->Load(file, *image)) {
            entry.mesh = std::move(mesh);
            return;
        }
        g_TextLog.Write("%s is not loaded: %s.", file.c_str(),
                        image ? "it is no mesh file" : "it is missing");
    } catch (const std::bad_alloc&) {
        g_TextLog.Write("%s is not loaded: %s.", file.c_str(), NoMemoryFor(image->size()).c_str());
    }
    if (!Quiet) {
        const std::string text =
            "EMD file " + entry.name + " not loaded. There why some objects will be missed.";
        g_RenderDevice.ShowGDISurface();
        ShowMessageBox(g_RenderDevice.Window(), text, "Warning!", MB_ICONWARNING);
    }
    SetCursor(nullptr);
}

TEMDMesh* TMeshManager::GetMesh(const TResourceRef& mesh) const
{
    const bool exists = mesh.index >= 0 && mesh.index < std::ssize(entries_);
    return exists ? entries_[size_t(mesh.index)].mesh.get() : nullptr;
}

void TMeshManager::ResolveTextures(const TResourceRef& mesh) const
{
    if (TEMDMesh* loaded = GetMesh(mesh))
        loaded->ResolveTextures();
}

void TMeshManager::ReleaseTextures(const TResourceRef& mesh) const
{
    if (TEMDMesh* loaded = GetMesh(mesh))
        loaded->ReleaseTextures();
}
