#include "scene/editor/publish/media_list.h"

#include "engine/base/log.h"
#include "engine/base/xml_reader.h"
#include "engine/formats/clip_file.h"
#include "engine/formats/emd_file.h"
#include "engine/formats/frame_list.h"
#include "engine/formats/graph_file.h"
#include "engine/mesh/anim_manager.h"
#include "engine/mesh/emd_mesh.h"
#include "engine/mesh/mesh_manager.h"
#include "engine/render/effect_manager.h"
#include "engine/render/texture_manager.h"
#include "engine/system/files.h"
#include "engine/system/media_pack.h"
#include "scene/editor/publish/paths.h"
#include "scene/scene_manager.h"

#include <algorithm>

namespace {

std::string WithBackslashes(std::string path)
{
    std::ranges::replace(path, '/', '\\');
    return path;
}

bool IsEditorTexture(const std::string& path)
{
    const std::string spelled = WithBackslashes(path);
    return ContainsText(spelled, "Data\\GUI") || ContainsText(spelled, "Data\\Editor");
}

/// A mesh looks for a texture in its own folder first; not finding it there is no fault.
bool WasFoundElsewhere(const TTextureEntry& texture)
{
    const std::string path = texture.folder + texture.name;
    return !texture.loaded && !IsNetworkPath(path) && !FileExists(path) &&
           std::ranges::any_of(g_TextureManager.Entries(), [&](const TTextureEntry& other) {
               return other.loaded && other.name == texture.name;
           });
}

/// Where the managers look for the file; a network path stays what it is.
std::string InPlace(std::string_view path)
{
    path = WithoutLeadingSeparator(path);
    return IsNetworkPath(path) ? std::string(path) : CurrentDirectory() + "\\" + std::string(path);
}

/// Where a mesh in `folder` finds the texture of that name, as TEMDMesh looks for it.
TNamedFile MeshTexture(const std::string& folder, const std::string& name)
{
    const bool inOwnFolder = FileExists(InPlace(folder + name));
    return {inOwnFolder ? folder : kMeshTextureFallbackFolder, name, TFileKind::Texture};
}

/// The kinds of file, by their extension, whose bytes are checked as the show reads them.
constexpr struct {
    const char* extension;
    bool (*takes)(ByteView bytes);
} kCheckedKinds[] = {
    {"EMD", [](ByteView bytes) { return ParseEMD(bytes).has_value(); }},
    {"ESA", [](ByteView bytes) { return ParseESA(bytes).has_value(); }},
    {"EFA", [](ByteView bytes) { return ParseEFA(bytes).has_value(); }},
    {"EAP", [](ByteView bytes) { return ReadAnimGraph(TXmlDocument::FromText(AsText(bytes))).has_value(); }}};

/// Whether the show would refuse the file, by what its name says it is. It would leave it out just as if it
/// were missing, and its log is seldom read, so it is said here.
bool IsDamaged(const TMediaFile& file)
{
    const std::string_view extension = ExtensionOf(file.name);
    const auto kind = std::ranges::find_if(
        kCheckedKinds, [&](const auto& checked) { return EqualsNoCase(extension, checked.extension); });
    if (kind == std::end(kCheckedKinds))
        return false;
    const std::optional<Bytes> bytes = ReadFileBytes(file.source);
    return !bytes || !kind->takes(*bytes);
}

/// Why the file cannot go into an output; null when it can.
const char* ObjectionTo(const TMediaFile& file)
{
    if (!ConfinedPath(file.name))
        return "File outside the editor's folder";
    if (!FileExists(file.source))
        return "Missing file";
    return IsDamaged(file) ? "Damaged file" : nullptr;
}

} // namespace

void TMediaList::Add(std::string source, std::string name)
{
    name = WithBackslashes(std::move(name));
    if (std::ranges::none_of(files_, [&](const TMediaFile& file) { return EqualsNoCase(file.name, name); }))
        files_.push_back({std::move(source), std::move(name)});
}

void TMediaList::AddInPlace(std::string_view path)
{
    path = WithoutLeadingSeparator(path);
    // A node that has no file yet has asked for a bare folder, or for "none" in one.
    if (const std::string_view name = FileNameOf(path); !name.empty() && name != "none")
        Add(InPlace(path), std::string(path));
}

void TMediaList::AddNamed(const TNamedFile& file)
{
    const std::string path = file.folder + file.name;
    AddInPlace(path);
    if (IsNetworkPath(path))
        return; // refused as outside, so what it names is not looked for
    if (file.kind == TFileKind::Texture && IsFrameListName(file.name)) {
        const std::optional<Bytes> list = ReadFileBytes(InPlace(path));
        for (const TListedFrame& frame : ParseFrameList(list ? AsText(*list) : ""))
            AddInPlace(file.folder + frame.name);
    } else if (file.kind == TFileKind::Mesh) {
        const std::optional<TEMDFile> mesh = ParseEMD(ReadFileBytes(InPlace(path)).value_or(Bytes()));
        for (const TEMDMaterial& material : mesh ? mesh->materials : std::vector<TEMDMaterial>())
            for (const std::string& layer : material.layers)
                if (!layer.empty() && layer != "none")
                    AddNamed(MeshTexture(std::string(FolderOf(path)), layer));
    } else if (file.kind == TFileKind::Graph) {
        const std::optional<TAnimGraphFile> graph = ReadAnimGraph(TXmlDocument::FromFile(InPlace(path)));
        for (const TAnimSequence& clip : graph ? graph->sequences : std::vector<TAnimSequence>())
            AddInPlace(clip.path + clip.name);
    }
}

void TMediaList::AddSceneMedia(const std::string& scenePath)
{
    for (const TMeshEntry& mesh : g_MeshManager.Entries())
        AddInPlace(mesh.path + mesh.name);
    for (const TTextureEntry& texture : g_TextureManager.Entries())
        if (const std::string path = texture.folder + texture.name;
            !IsEditorTexture(path) && !WasFoundElsewhere(texture))
            AddInPlace(path);
    for (const TAnimFileEntry& graph : g_AnimManager.Files()) {
        AddInPlace(graph.path + graph.name);
        for (const TAnimSequence& clip : graph.clips)
            AddInPlace(clip.path + clip.name);
    }

    const TNamedFiles named = TSceneManager::FilesNamedBy(scenePath);
    for (const std::string& path : named.sounds)
        AddInPlace(path);
    // Each is a picture, and may be a frame list.
    for (const std::string& path : named.parameterFiles)
        AddNamed({std::string(FolderOf(path)), std::string(FileNameOf(path)), TFileKind::Texture});
    for (const TNamedFile& file : named.media)
        AddNamed(file);
}

void TMediaList::AddEffects()
{
    // Nobody asks for these by path: they are found by listing the pack, so they need their plain names.
    for (const TEffectEntry& effect : g_EffectManager.Entries())
        AddInPlace(ConfinedPath(effect.folder + effect.fileName).value_or(""));
}

int TMediaList::DropUnusable()
{
    return int(std::erase_if(files_, [](const TMediaFile& file) {
        const char* objection = ObjectionTo(file);
        if (objection)
            g_TextLog.Write("%s, left out: %s", objection, file.source.c_str());
        return objection != nullptr;
    }));
}

const TMediaFile* TMediaList::FindSourceIn(const std::string& folder) const
{
    const auto found = std::ranges::find_if(
        files_, [&](const TMediaFile& file) { return IsInsideFolder(file.source, folder); });
    return found != files_.end() ? &*found : nullptr;
}
