// Files that a test marks read-only, as a copy from a disc or a locked checkout has them.
#pragma once

#include <string>
#include <vector>

/// Marks the files read-only for as long as it lives, and clears the mark afterwards, also when the test
/// fails on its way, so that later tests can write them.
class TReadOnlyFiles {
public:
    explicit TReadOnlyFiles(std::vector<std::string> paths);
    TReadOnlyFiles(const TReadOnlyFiles&) = delete;
    TReadOnlyFiles& operator=(const TReadOnlyFiles&) = delete;
    ~TReadOnlyFiles();

    /// Whether all of them still bear the mark.
    bool AllMarked() const;

private:
    std::vector<std::string> paths_;
};
