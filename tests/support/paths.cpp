/*
 * Builds paths from the VEIL_SOURCE variable, or from the current folder when it is unset; samples
 * are found relative to that same root.
 */
#include "tests/support/paths.h"

#include "engine/base/bytes.h"

#include <cstdlib>

std::string SourcePath(std::string_view relative)
{
    const char* root = std::getenv("VEIL_SOURCE");
#ifdef _WIN32
    const std::string drive = root ? "Z:" : ""; // Wine's drive for the Linux root
#else
    const std::string drive;
#endif
    return drive + (root ? root : ".") + "/" + std::string(relative);
}

std::string SamplePath(std::string_view relative)
{
    return SourcePath("../shared/samples/") + std::string(relative);
}

bool HaveSamples()
{
    return ReadFileBytes(SamplePath("README.md")).has_value();
}
