#include "scene/editor/publish/output_folder.h"

#include "engine/base/text.h"
#include "engine/base/win32.h"
#include "engine/system/files.h"

#include <span>

namespace {

// Inside the output folder, which makes them lie on its disk: moving a file in or out is then a rename.
constexpr char kIncoming[] = "~publishing";
constexpr char kOutgoing[] = "~replaced";

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

/// Creates what is missing of `relative` under `root`, which exists and ends in a separator.
void CreateFoldersUnder(const std::string& root, std::string_view relative)
{
    for (size_t end = 1; end <= relative.size(); ++end)
        if (end == relative.size() || relative[end] == '\\')
            CreateDirectoryA((root + std::string(relative.substr(0, end))).c_str(), nullptr);
}

/// What the folder holds, but for the work folders.
std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string_view name = entry.cFileName;
        if (name != "." && name != ".." && name != kIncoming && name != kOutgoing)
            names.emplace_back(name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

/// On failure, moves back what it has moved.
bool MoveEntries(std::span<const std::string> names, const std::string& from, const std::string& to)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (!MoveFileA((from + "\\" + names[i]).c_str(), (to + "\\" + names[i]).c_str())) {
            MoveEntries(names.first(i), to, from);
            return false;
        }
    return true;
}

} // namespace

TOutputFolder::TOutputFolder(const std::string& root, const std::string& relative)
    : folder_(root + relative), existed_(IsFolder(folder_))
{
    CreateFoldersUnder(root, relative);
    // Left behind by a run that was stopped.
    DeleteFolderTree(folder_ + "\\" + kIncoming);
    DeleteFolderTree(folder_ + "\\" + kOutgoing);
    ready_ = CreateDirectoryA((folder_ + "\\" + kIncoming).c_str(), nullptr) &&
             CreateDirectoryA((folder_ + "\\" + kOutgoing).c_str(), nullptr);
}

TOutputFolder::~TOutputFolder()
{
    DeleteFolderTree(folder_ + "\\" + kIncoming);
    DeleteFolderTree(folder_ + "\\" + kOutgoing);
    if (!existed_)
        RemoveDirectoryA(folder_.c_str()); // which fails unless it is empty
}

std::string TOutputFolder::NewFile(const std::string& name) const
{
    const std::string incoming = folder_ + "\\" + kIncoming + "\\";
    CreateFoldersUnder(incoming, FolderOf(name));
    return incoming + name;
}

bool TOutputFolder::Commit()
{
    const std::string incoming = folder_ + "\\" + kIncoming, outgoing = folder_ + "\\" + kOutgoing;
    const std::vector<std::string> earlier = EntriesOf(folder_);
    if (!MoveEntries(earlier, folder_, outgoing))
        return false;
    if (!MoveEntries(EntriesOf(incoming), incoming, folder_)) {
        MoveEntries(earlier, outgoing, folder_);
        return false;
    }
    return true;
}

std::string WriteFailureEnding(const std::string& folder, uint64_t bytes, unsigned long error)
{
    ULARGE_INTEGER available{};
    const bool full = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ||
                      (GetDiskFreeSpaceExA((folder + "\\").c_str(), &available, nullptr, nullptr) &&
                       available.QuadPart < bytes);
    return full ? ": the disk is full." : ".";
}
