/*
 * Reads media either from the RAR pack among the program's own resources or from a file on disk,
 * as a flag tells it. ReadMediaFile first turns network paths away, then drops one leading
 * separator, so both sources are asked for the same name.
 */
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
    if (IsRefusedAsOutside(path))
        return std::nullopt;
    path = WithoutLeadingSeparator(path);
    // Without a second argument, ExtractMember fetches the program's own pack anew for each call.
    return fromPack ? ExtractMember(path) : ReadFileBytes(std::string(path));
}

std::string_view WithoutLeadingSeparator(std::string_view path)
{
    if (!path.empty() && IsPathSeparator(path.front()) && !IsNetworkPath(path))
        path.remove_prefix(1);
    return path;
}

bool IsRefusedAsOutside(std::string_view path)
{
    if (!IsNetworkPath(path))
        return false;
    // The length goes with the pointer because a string_view need not end in a zero.
    g_TextLog.Write("File outside the program's folder, not read: %.*s", int(path.size()), path.data());
    return true;
}
