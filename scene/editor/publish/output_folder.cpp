#include "scene/editor/publish/output_folder.h"

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/base/win32.h"
#include "engine/system/files.h"

#include <algorithm>
#include <ranges>
#include <span>

namespace {

// Inside the output folder, which makes them lie on its disk: moving a file in or out is then a rename.
constexpr char kIncoming[] = "~publishing";
constexpr char kOutgoing[] = "~replaced";
/// Marks a replaced folder that a successful publish could not delete.
constexpr char kLeftoverNote[] = "~still in use.txt";
constexpr char kLeftoverText[] =
    "These files were replaced by a newer screensaver while one of them was in use.\r\n"
    "The next publish into this folder deletes them.\r\n";

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

/// Creates what is missing of `relative` under `root`, which exists and ends in a separator, and gives the
/// folders that it made, outermost first.
std::vector<std::string> CreateFoldersUnder(const std::string& root, std::string_view relative)
{
    std::vector<std::string> made;
    for (size_t end = 1; end <= relative.size(); ++end)
        if (end == relative.size() || relative[end] == '\\')
            if (std::string folder = root + std::string(relative.substr(0, end));
                CreateDirectoryA(folder.c_str(), nullptr))
                made.push_back(std::move(folder));
    return made;
}

/// Owns a mutex named after the folder, which another program sees by name and the system gives up when the
/// program ends; null when another owns it or none can be made. The name is the folder's full path in one
/// case, hashed, since a name is limited in length and may not hold a backslash.
HANDLE LockFolder(const std::string& folder, bool& busy)
{
    std::string path(MAX_PATH, '\0');
    path.resize(GetFullPathNameA(folder.c_str(), DWORD(path.size()), path.data(), nullptr));
    if (path.size() >= MAX_PATH) // too long for the buffer: its length is given instead
        path.resize(GetFullPathNameA(folder.c_str(), DWORD(path.size()), path.data(), nullptr));
    if (path.empty())
        path = folder;
    CharLowerBuffA(path.data(), DWORD(path.size()));
    uint64_t hash = 0xCBF29CE484222325; // 64-bit FNV-1a
    for (const char c : path)
        hash = (hash ^ uint8_t(c)) * 0x100000001B3;
    const std::string name =
        Format("Local\\Veilsaver output folder %016llx", static_cast<unsigned long long>(hash));

    const HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    if (!mutex)
        return nullptr;
    // An abandoned mutex is one whose program ended while it had the folder.
    const DWORD wait = WaitForSingleObject(mutex, 0);
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED)
        return mutex;
    busy = wait == WAIT_TIMEOUT;
    CloseHandle(mutex);
    return nullptr;
}

/// Deletes what a replaced folder holds, the note that marks it last: a folder that keeps a file in use stays
/// marked. True when the folder is gone.
bool DeleteReplacedFolder(const std::string& folder)
{
    for (const std::string& name : FolderEntries(folder)) {
        const std::string path = folder + "\\" + name;
        if (name == kLeftoverNote)
            continue;
        if (IsFolder(path))
            DeleteFolderTree(path);
        else
            DeleteAnyFile(path);
    }
    std::vector<std::string> left = FolderEntries(folder);
    std::erase(left, kLeftoverNote);
    if (!left.empty())
        return false;
    DeleteAnyFile(folder + "\\" + kLeftoverNote);
    RemoveDirectoryA(folder.c_str());
    return !Exists(folder);
}

/// A new folder inside `folder`, named `base` or, when that is taken, `base` and a number; empty when none
/// could be made.
std::string CreateFreshFolder(const std::string& folder, std::string_view base)
{
    constexpr int kTries = 100;
    for (int number = 1; number <= kTries; ++number) {
        const std::string path =
            folder + "\\" + std::string(base) + (number == 1 ? "" : Format(" %i", number));
        if (CreateDirectoryA(path.c_str(), nullptr))
            return path;
        if (!Exists(path))
            return {};
    }
    return {};
}

bool MoveBack(std::span<const std::string> names, const std::string& from, const std::string& to)
{
    bool all = true;
    for (const std::string& name : names)
        all = MoveFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str()) && all;
    return all;
}

enum class TMove { Done, Undone, Stranded };

/// When one entry does not move, moves back those that did: Undone, or Stranded when one of them stays.
TMove MoveEntries(std::span<const std::string> names, const std::string& from, const std::string& to)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (!MoveFileA((from + "\\" + names[i]).c_str(), (to + "\\" + names[i]).c_str()))
            return MoveBack(names.first(i), to, from) ? TMove::Undone : TMove::Stranded;
    return TMove::Done;
}

} // namespace

TOutputFolder::TOutputFolder(const std::string& root, const std::string& relative) : folder_(root + relative)
{
    lock_ = LockFolder(folder_, busy_);
    if (!lock_)
        return;
    made_ = CreateFoldersUnder(root, relative);
    for (const std::string& name : FolderEntries(folder_)) {
        const std::string path = folder_ + "\\" + name;
        if (name.starts_with(kOutgoing) && FileExists(path + "\\" + kLeftoverNote) &&
            !DeleteReplacedFolder(path))
            leftovers_.push_back(name);
    }
    incoming_ = CreateFreshFolder(folder_, kIncoming);
    outgoing_ = CreateFreshFolder(folder_, kOutgoing);
    ready_ = !incoming_.empty() && !outgoing_.empty();
}

TOutputFolder::~TOutputFolder()
{
    if (!lock_)
        return;
    if (!incoming_.empty())
        DeleteFolderTree(incoming_);
    if (!outgoing_.empty() && !stranded_)
        RemoveDirectoryA(outgoing_.c_str()); // empty unless it keeps what Commit could not delete
    for (const std::string& folder : made_ | std::views::reverse)
        RemoveDirectoryA(folder.c_str()); // which fails unless it is empty
    ReleaseMutex(lock_);
    CloseHandle(lock_);
}

bool TOutputFolder::IsWorkFolderName(std::string_view name)
{
    name = name.substr(0, name.find_last_not_of(". ") + 1);
    for (const std::string_view base : {std::string_view(kIncoming), std::string_view(kOutgoing)}) {
        if (name.size() < base.size() || !EqualsNoCase(name.substr(0, base.size()), base))
            continue;
        // As CreateFreshFolder numbers them.
        const std::string_view number = name.substr(base.size());
        if (number.empty() || (number.size() >= 2 && number[0] == ' ' &&
                               number.find_first_not_of("0123456789", 1) == number.npos))
            return true;
    }
    return false;
}

std::vector<std::string> TOutputFolder::EarlierEntries() const
{
    std::vector<std::string> names = FolderEntries(folder_);
    std::erase_if(names, [&](const std::string& name) {
        return name == FileNameOf(incoming_) || name == FileNameOf(outgoing_) ||
               std::ranges::find(leftovers_, name) != leftovers_.end();
    });
    return names;
}

std::string TOutputFolder::NewFile(const std::string& name) const
{
    if (!ready_)
        return {};
    CreateFoldersUnder(incoming_ + "\\", FolderOf(name));
    return incoming_ + "\\" + name;
}

TOutputFolder::TCommit TOutputFolder::Commit()
{
    const std::vector<std::string> earlier = EarlierEntries();
    switch (MoveEntries(earlier, folder_, outgoing_)) {
    case TMove::Done:
        break;
    case TMove::Undone:
        return TCommit::Refused;
    case TMove::Stranded:
        stranded_ = true;
        return TCommit::Stranded;
    }
    switch (MoveEntries(FolderEntries(incoming_), incoming_, folder_)) {
    case TMove::Done:
        break;
    case TMove::Undone:
        if (MoveBack(earlier, outgoing_, folder_))
            return TCommit::Refused;
        [[fallthrough]];
    case TMove::Stranded:
        stranded_ = true;
        return TCommit::Stranded;
    }
    // Only now are the earlier files no longer needed. One that is in use, such as a screensaver that still
    // runs, cannot be deleted yet: its folder stays, marked for the next publish by the note, which is
    // written first. Without it, the next publish would take the folder for one of its earlier files.
    static_cast<void>(
        WriteFileBytes(outgoing_ + "\\" + kLeftoverNote, AsBytes(std::string_view(kLeftoverText))));
    if (!DeleteReplacedFolder(outgoing_))
        stranded_ = true;
    return TCommit::Done;
}

std::string WriteFailureEnding(const std::string& folder, uint64_t bytes, uint64_t needed,
                               unsigned long error)
{
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY)
        return ": there is not enough memory.";
    // A file takes whole clusters of the disk.
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    const std::string root = folder + "\\";
    if (GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) {
        const uint64_t cluster = uint64_t{sectorsPerCluster} * bytesPerSector;
        if (cluster > 0)
            bytes = (bytes + cluster - 1) / cluster * cluster;
    }
    ULARGE_INTEGER available{};
    const bool full =
        error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ||
        (GetDiskFreeSpaceExA(root.c_str(), &available, nullptr, nullptr) && available.QuadPart < bytes);
    if (!full)
        return ".";
    constexpr double kMegabyte = 1024.0 * 1024.0;
    return Format(
        ": the disk is full. The new files need %.1f MB of free room on it, since the earlier files "
        "stay until the new ones are complete.",
        double(needed) / kMegabyte);
}
