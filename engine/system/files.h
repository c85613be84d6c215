// Files, folders and resources through Win32. Paths are in the system's code page.
#pragma once

#include "engine/base/bytes.h"

#include <string>
#include <vector>

/// Without a separator at its end, also for the root of a drive.
std::string CurrentDirectory();

/// `path` without the current directory and the separator after it; nothing when it lies elsewhere.
std::optional<std::string> RelativeToCurrentDirectory(std::string_view path);

/// A value of an INI file, cut to 1023 characters. `file` should be absolute: Windows looks for a bare name
/// in its own folder.
std::string ReadIniString(const std::string& file, const std::string& fallback, const char* section,
                          const char* key);

/// False for a folder.
bool FileExists(const std::string& path);

/// Creates what is missing of `folder`, which lies under the current directory.
void CreateFolders(std::string_view folder);

/// Copies folder + name over newFolder + newName, both under the current directory, creating missing folders.
bool CopyFileToFolder(std::string_view name, std::string_view folder, std::string_view newName,
                      std::string_view newFolder);

/// Copies a file over `to`. The copy can be written, also when the source is read-only.
bool CopyWritableFile(const std::string& from, const std::string& to);

/// Deletes a file, also a read-only one; false when it stays, as one in use does.
bool DeleteAnyFile(const std::string& path);

/// The names of what the folder holds, files and folders, in the order in which the system lists them; none
/// for a folder that cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

/// Deletes the folder with all it holds, read-only files too, as far as it can. A link or junction is
/// removed, never followed.
void DeleteFolderTree(const std::string& folder);

/// A resource of the running program, mapped for the life of the process; empty when it has none such.
ByteView ReadOwnResource(const char* type, int id);

/// Bytes as a file in the user's temporary folder, for a reader that takes only a path. Deleted with the
/// object.
class TTempFile {
public:
    /// The first three characters of `prefix` start the file's name.
    TTempFile(const char* prefix, ByteView contents);
    TTempFile(const TTempFile&) = delete;
    TTempFile& operator=(const TTempFile&) = delete;
    ~TTempFile();

    /// False, with an empty path, when the file could not be written.
    explicit operator bool() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
