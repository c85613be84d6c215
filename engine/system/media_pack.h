// The RAR archive that a screensaver carries as a resource. Member names ignore case and the kind of
// separator.
#pragma once

#include "engine/base/bytes.h"

inline constexpr char kMediaResourceType[] = "MEDIADATA";
inline constexpr int kMediaResourceId = 455;

/// An archive in memory that someone else owns. Empty when there is none; every extraction then fails.
using TMemoryFile = ByteView;

/// The pack of the running program. It stays mapped for the life of the process.
TMemoryFile LoadMediaResource(int id = kMediaResourceId);

/// Nothing for a member that is missing, damaged, encrypted or of a newer format.
std::optional<Bytes> ExtractMember(std::string_view name, TMemoryFile pack = LoadMediaResource());

/// The stored names, in archive order.
std::vector<std::string> ListMembers(TMemoryFile pack = LoadMediaResource());

/// What a manager's pack flag chooses between: the member `path` of the pack, or the file `path` under the
/// current directory. One leading separator is ignored, so "\Data\x" and "Data/x" are the same file; two
/// start a path outside the program's folder (IsNetworkPath), which gives nothing and a line in the log.
std::optional<Bytes> ReadMediaFile(std::string_view path, bool fromPack);

/// A media name as the managers take it: without its one leading separator. The two of a network path stay.
std::string_view WithoutLeadingSeparator(std::string_view path);

/// Whether a media name is a network path, which is never read: then the log says so.
bool IsRefusedAsOutside(std::string_view path);
