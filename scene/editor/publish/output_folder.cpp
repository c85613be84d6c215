#include "scene/editor/publish/output_folder.h"

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/base/win32.h"
#include "engine/system/files.h"

#include <algorithm>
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

/// Creates what is missing of `relative` under `root`, which exists and ends in a separator.
void CreateFoldersUnder(const std::string& root, std::string_view relative)
{
    for (size_t end = 1; end <= relative.size(); ++end)
        if (end == relative.size() || relative[end] == '\\')
            CreateDirectoryA((root + std::string(relative.substr(0, end))).c_str(), nullptr);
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

TOutputFolder::TOutputFolder(const std::string& root, const std::string& relative)
    : folder_(root + relative), existed_(IsFolder(folder_))
{
    CreateFoldersUnder(root, relative);
    for (const std::string& name : FolderEntries(folder_)) {
        const std::string path = folder_ + "\\" + name;
        if (!name.starts_with(kOutgoing) || !FileExists(path + "\\" + kLeftoverNote))
            continue;
        DeleteFolderTree(path);
        if (Exists(path))
            leftovers_.push_back(name);
    }
    incoming_ = CreateFreshFolder(folder_, kIncoming);
    outgoing_ = CreateFreshFolder(folder_, kOutgoing);
    ready_ = !incoming_.empty() && !outgoing_.empty();
}

TOutputFolder::~TOutputFolder()
{
    if (!incoming_.empty())
        DeleteFolderTree(incoming_);
    if (!outgoing_.empty() && !stranded_)
        RemoveDirectoryA(outgoing_.c_str()); // empty unless it keeps what Commit could not delete
    if (!existed_)
        RemoveDirectoryA(folder_.c_str()); // which fails unless it is empty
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
    // runs, cannot be deleted yet: its folder stays, marked for the next publish.
    DeleteFolderTree(outgoing_);
    if (Exists(outgoing_)) {
        stranded_ = true;
        // Without the note, the next publish takes the folder for one of its earlier files, which it also is.
        static_cast<void>(
            WriteFileBytes(outgoing_ + "\\" + kLeftoverNote, AsBytes(std::string_view(kLeftoverText))));
    }
    return TCommit::Done;
}

std::string WriteFailureEnding(const std::string& folder, uint64_t bytes, uint64_t needed,
                               unsigned long error)
{
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY)
        return ": there is not enough memory.";
    ULARGE_INTEGER available{};
    const bool full = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ||
                      (GetDiskFreeSpaceExA((folder + "\\").c_str(), &available, nullptr, nullptr) &&
                       available.QuadPart < bytes);
    if (!full)
        return ".";
    constexpr double kMegabyte = 1024.0 * 1024.0;
    return Format(
        ": the disk is full. The new files need %.1f MB of free room on it, since the earlier files "
        "stay until the new ones are complete.",
        double(needed) / kMegabyte);
}
