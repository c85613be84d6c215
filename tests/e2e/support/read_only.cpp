/*
 * Marks a list of files read-only for an object's lifetime and can check that they still are.
 */
#include "tests/e2e/support/read_only.h"

#include "engine/base/win32.h"

#include <gtest/gtest.h>

TReadOnlyFiles::TReadOnlyFiles(std::vector<std::string> paths) : paths_(std::move(paths))
{
    for (const std::string& path : paths_)
        EXPECT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY)) << path;
}

TReadOnlyFiles::~TReadOnlyFiles()
{
    for (const std::string& path : paths_)
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool TReadOnlyFiles::AllMarked() const
{
    for (const std::string& path : paths_) {
        // The value for a missing file has all bits set, the read-only one too, so it is ruled out
        // first.
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY))
            return false;
    }
    return true;
}
