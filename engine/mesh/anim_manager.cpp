/*
 * Reads files by path and name and passes their bytes to the graph or clip that the caller
 * supplies. Loading a graph comes back here for its clips, since LoadXML calls LoadClip on
 * g_AnimManager. Only graphs are recorded in files_.
 */
#include "engine/mesh/anim_manager.h"

#include "engine/base/log.h"
#include "engine/base/xml_reader.h"
#include "engine/mesh/anim_graph.h"
#include "engine/system/media_pack.h"

#include <algorithm>
#include <new>

TAnimManager g_AnimManager;

void TAnimManager::LoadGraph(std::string_view name, std::string_view path, TAnimGraph& graph)
{
    const std::optional<Bytes> text = ReadMediaFile(std::string(path).append(name), UsePack);
    const bool loaded = text && graph.LoadXML(TXmlDocument::FromText(AsText(*text)));

    auto file = std::ranges::find_if(files_, [&](const auto& f) { return f.name == name && f.path == path; });
    // A graph that failed to load is listed too, with no clips.
    if (file == files_.end())
        file = files_.insert(file, {std::string(name), std::string(path), {}});
    // A later failure keeps the clips of the last successful load.
    if (loaded)
        file->clips = graph.Sequences();
}

void TAnimManager::LoadClip(TAnimClip& clip, std::string_view name, std::string_view path) const
{
    const std::string file = std::string(path).append(name);
    if (const std::optional<Bytes> image = ReadMediaFile(file, UsePack)) {
        // Running out of memory costs only this clip; the caller goes on with the others.
        try {
            clip.Load(*image);
        } catch (const std::bad_alloc&) {
            g_TextLog.Write("%s is not loaded: %s.", file.c_str(), NoMemoryFor(image->size()).c_str());
        }
    }
}
