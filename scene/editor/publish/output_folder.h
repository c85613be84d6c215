// An output folder whose earlier files are replaced only once the new ones are complete.
#pragma once

#include "engine/base/win32.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The new files are written into a folder of their own inside the output folder, on the same disk, and take
/// the earlier files' place in Commit, which moves the earlier ones into a second folder of its own and
/// deletes that once the new ones are in. Until then, and whenever Commit fails, the output folder holds what
/// it held before; so an output needs room for the earlier files and the new ones at once.
///
/// Both work folders are made afresh under names that nothing in the folder has: whatever was there, whatever
/// its name, is an earlier file. Only a replaced folder that a past publish could not delete, because one of
/// its files was still in use, is known as such, by the note that it holds until all else in it has gone; it
/// is deleted when it can be, and is otherwise left alone.
///
/// One object at a time, in any program, has a folder: it holds a lock on the folder's path, which the system
/// releases when the program ends.
class TOutputFolder {
public:
    /// Creates what is missing of `folder`, an absolute path below `root`, which exists; nothing when the
    /// folder is busy.
    TOutputFolder(const std::string& root, const std::string& relative);
    TOutputFolder(const TOutputFolder&) = delete;
    TOutputFolder& operator=(const TOutputFolder&) = delete;
    /// Deletes what was written and not committed, and the folders that this object made and left empty.
    ~TOutputFolder();

    /// False when no file can be written: the folder is busy, or could not be made.
    explicit operator bool() const { return ready_; }
    /// Another object, here or in another program, has the folder.
    bool Busy() const { return busy_; }
    const std::string& Path() const { return folder_; }
    /// Where a new file of that name, which may lead through folders, is written. Creates those folders.
    /// Empty when no file can be written.
    std::string NewFile(const std::string& name) const;

    enum class TCommit {
        Done,
        /// One file did not move, and all is as it was.
        Refused,
        /// One file did not move, and of those moved, one did not move back: they are in ReplacedFolder().
        Stranded,
    };
    /// Moves the earlier files out and the new ones in, and then deletes the earlier ones.
    [[nodiscard]] TCommit Commit();
    /// Where Commit moves the earlier files.
    const std::string& ReplacedFolder() const { return outgoing_; }

    /// Whether a folder may give that name to one of its work folders, so that no new file can have it: a
    /// work folder's name, with or without its number, in any case, and with the dots and blanks at its end
    /// that Windows drops.
    static bool IsWorkFolderName(std::string_view name);

private:
    std::vector<std::string> EarlierEntries() const;

    std::string folder_, incoming_, outgoing_;
    /// A mutex named after the folder, owned while this object has the folder.
    HANDLE lock_ = nullptr;
    /// Replaced folders of past publishes that are still in use.
    std::vector<std::string> leftovers_;
    /// The folder and those that lead to it which this object made, outermost first.
    std::vector<std::string> made_;
    bool busy_ = false;
    bool ready_ = false;
    /// The replaced folder holds files that it must keep.
    bool stranded_ = false;
};

/// Why `bytes` could not be written into `folder`, as the end of a sentence: when the disk is full, that and
/// the room that all the new files, `needed` bytes, take beside the earlier ones; ": there is not enough
/// memory." when that was the cause; else ".". `error` is GetLastError's value at the failure; Wine reports a
/// short write as success, so the room left counts too, against `bytes` in whole clusters of the disk.
std::string WriteFailureEnding(const std::string& folder, uint64_t bytes, uint64_t needed,
                               unsigned long error);
