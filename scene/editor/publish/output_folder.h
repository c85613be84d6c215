// An output folder whose earlier files are replaced only once the new ones are complete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The new files are written into a folder of their own inside the output folder, on the same disk, and take
/// the earlier files' place in Commit. Until then, and whenever Commit fails, the output folder holds what it
/// held before; so an output needs room for the earlier files and the new ones at once.
class TOutputFolder {
public:
    /// Creates what is missing of `folder`, an absolute path below `root`, which exists.
    TOutputFolder(const std::string& root, const std::string& relative);
    TOutputFolder(const TOutputFolder&) = delete;
    TOutputFolder& operator=(const TOutputFolder&) = delete;
    /// Deletes what was written and not committed, and a folder that this object made and left empty.
    ~TOutputFolder();

    /// False when no file can be written: the folder could not be made.
    explicit operator bool() const { return ready_; }
    const std::string& Path() const { return folder_; }
    /// Where a new file of that name, which may lead through folders, is written. Creates those folders.
    std::string NewFile(const std::string& name) const;

    /// Moves the earlier files out and the new ones in; false, with all as it was, when one does not move.
    [[nodiscard]] bool Commit();

private:
    std::string folder_;
    bool existed_ = false;
    bool ready_ = false;
};

/// Why `bytes` could not be written into `folder`, as the end of a sentence: ": the disk is full." when it
/// is, else ".". `error` is GetLastError's value at the failure; Wine reports a short write as success, so
/// the room left counts too.
std::string WriteFailureEnding(const std::string& folder, uint64_t bytes, unsigned long error);
