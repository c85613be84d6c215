#include "engine/mesh/anim_manager.h"

#include "engine/base/xml_reader.h"
#include "engine/mesh/anim_graph.h"
#include "engine/system/media_pack.h"

#include <algorithm>

TAnimManager g_AnimManager;

void TAnimManager::LoadGraph(std::string_view name, std::string_view path, TAnimGraph& graph)
{
    const std::optional<Bytes> text = ReadMediaFile(std::string(path).append(name), UsePack);
    const bool loaded = text && graph.LoadXML(TXmlDocument::FromText(AsText(*text)));

    auto file = std::ranges::find_if(files_, [&](const auto& f) { return f.name == name && f.path == path; });
    if (file == files_.end())
        file = files_.insert(file, {std::string(name), std::string(path), {}});
    if (loaded)
        file->clips = graph.Sequences();
}

void TAnimManager::LoadClip(TAnimClip& clip, std::string_view name, std::string_view path) const
{
    if (const std::optional<Bytes> image = ReadMediaFile(std::string(path).append(name), UsePack))
        clip.Load(*image);
}
