/*
 * Wraps Win32 calls for paths, copying, deletion, resources and temporary files, reporting failure
 * through return values instead of exceptions of its own. Relative names are joined to the current
 * directory, which CurrentDirectory gives without a final separator; the joining and comparing
 * code relies on that. Deleting a tree alternates between DeleteFolderTree, which decides whether
 * a folder may be entered, and DeleteFolderContents, which sends each subfolder back to it.
 */
#include "engine/system/files.h"

#include "engine/base/text.h"
#include "engine/base/win32.h"

namespace {

std::string UnderCurrentDirectory(std::string_view relative)
{
    return CurrentDirectory() + "\\" + std::string(relative);
}

bool WriteTemporary(const char* path, ByteView contents)
{
    // CREATE_ALWAYS is needed because GetTempFileNameA has already created an empty file under
    // this name.
    const HANDLE file =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    WriteFile(file, contents.data(), DWORD(contents.size()), &written, nullptr);
    CloseHandle(file);
    // A failed write and one cut short, as on a full disk, both count as failure.
    return written == contents.size();
}

void DeleteFolderContents(const std::string& folder)
{
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string_view name = entry.cFileName;
        const std::string path = folder + "\\" + entry.cFileName;
        // Subfolders go through DeleteFolderTree so that links are recognized at every depth.
        // Without the test for ".." the recursion would climb into the parent folder.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteAnyFile(path);
        else if (name != "." && name != "..")
            DeleteFolderTree(path);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

} // namespace

std::string CurrentDirectory()
{
    // With no buffer the call returns the size including the terminator, then with one the length
    // without it: 8 and 7 for "C:\Game".
    std::string path(GetCurrentDirectoryA(0, nullptr), '\0');
    path.resize(GetCurrentDirectoryA(DWORD(path.size()), path.data()));
    if (path.ends_with(":\\"))
        path.pop_back();
    return path;
}

std::optional<std::string> RelativeToCurrentDirectory(std::string_view path)
{
    const std::string home = CurrentDirectory();
    // With "C:\Game" as home, "C:\Game\a.x" gives "a.x", while "C:\Games\a.x" fails because its
    // character 7 is no separator. The size test comes first so that this character exists; it
    // also refuses home itself.
    if (path.size() <= home.size() || !EqualsNoCase(path.substr(0, home.size()), home) ||
        !IsPathSeparator(path[home.size()]))
        return std::nullopt;
    return std::string(path.substr(home.size() + 1));
}

std::string ReadIniString(const std::string& file, const std::string& fallback, const char* section,
                          const char* key)
{
    char value[1024] = "";
    GetPrivateProfileStringA(section, key, fallback.c_str(), value, sizeof value, file.c_str());
    return value;
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateFolders(std::string_view folder)
{
    // "Data\Meshes\" creates "Data" at 4 and "Data\Meshes" at 11. The call at 12 finds the folder
    // there already; such failures are ignored. Starting at 1 skips the empty prefix before a
    // leading separator.
    for (size_t end = 1; end <= folder.size(); ++end)
        if (end == folder.size() || IsPathSeparator(folder[end]))
            CreateDirectoryA(UnderCurrentDirectory(folder.substr(0, end)).c_str(), nullptr);
}

bool CopyFileToFolder(std::string_view name, std::string_view folder, std::string_view newName,
                      std::string_view newFolder)
{
    const std::string from = std::string(folder) + std::string(name);
    const std::string to = std::string(newFolder) + std::string(newName);
    // Taken from the joined path, so that folders within newName are created too.
    CreateFolders(FolderOf(to));
    return CopyFileA(UnderCurrentDirectory(from).c_str(), UnderCurrentDirectory(to).c_str(), FALSE);
}

bool CopyWritableFile(const std::string& from, const std::string& to)
{
    if (!CopyFileA(from.c_str(), to.c_str(), /*failIfExists=*/FALSE))
        return false;
    // The copy takes the source's attributes.
    const DWORD attributes = GetFileAttributesA(to.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (!(attributes & FILE_ATTRIBUTE_READONLY) ||
            SetFileAttributesA(to.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}));
}

bool DeleteAnyFile(const std::string& path)
{
    if (DeleteFileA(path.c_str()))
        return true;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Only a read-only file gets a second attempt; a missing one, or one that failed for another
    // reason, ends here with its attributes untouched.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY) ||
        !SetFileAttributesA(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}))
        return false;
    if (DeleteFileA(path.c_str()))
        return true;
    SetFileAttributesA(path.c_str(), attributes); // in use, say: it stays as it was
    return false;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string_view name = entry.cFileName;
        if (name != "." && name != "..")
            names.emplace_back(name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

void DeleteFolderTree(const std::string& folder)
{
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    // Entering a link or junction would delete the files of its target. RemoveDirectoryA below
    // removes just the link.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        DeleteFolderContents(folder);
    // Succeeds only on an empty folder, so one that still holds an undeletable file stays.
    RemoveDirectoryA(folder.c_str());
}

ByteView ReadOwnResource(const char* type, int id)
{
    const HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(id), type);
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    if (!loaded)
        return {};
    return {static_cast<const uint8_t*>(LockResource(loaded)), SizeofResource(nullptr, resource)};
}

TTempFile::TTempFile(const char* prefix, ByteView contents)
{
    char folder[MAX_PATH], path[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    // When the buffer is too small, GetTempPathA returns the size it needs, so a length of
    // MAX_PATH or more means that `folder` was not filled.
    if (length == 0 || length >= MAX_PATH || !GetTempFileNameA(folder, prefix, 0, path))
        return;
    // The file exists from here on, whether or not the write succeeds. The destructor deletes only
    // what path_ names, so a failed write has to be deleted at once.
    if (WriteTemporary(path, contents))
        path_ = path;
    else
        DeleteFileA(path);
}

TTempFile::~TTempFile()
{
    if (!path_.empty())
        DeleteFileA(path_.c_str());
}
