#include "engine/system/media_pack.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/formats/rar_archive.h"
#include "engine/system/files.h"

TMemoryFile LoadMediaResource(int id)
{
    return ReadOwnResource(kMediaResourceType, id);
}

std::optional<Bytes> ExtractMember(std::string_view name, TMemoryFile pack)
{
    return TRarArchive(pack).Extract(name);
}

std::vector<std::string> ListMembers(TMemoryFile pack)
{
    const TRarArchive archive(pack);
    std::vector<std::string> names;
    for (const TRarMember& member : archive.Members())
        names.emplace_back(member.name);
    return names;
}

std::optional<Bytes> ReadMediaFile(std::string_view path, bool fromPack)
{
    if (IsNetworkPath(path)) {
        LogNetworkPathRefused(path);
        return std::nullopt;
    }
    if (!path.empty() && IsPathSeparator(path.front()))
        path.remove_prefix(1);
    return fromPack ? ExtractMember(path) : ReadFileBytes(std::string(path));
}

void LogNetworkPathRefused(std::string_view path)
{
    g_TextLog.Write("File outside the program's folder, not read: %.*s", int(path.size()), path.data());
}
