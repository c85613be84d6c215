/*
 * Resolves the output paths of a baker and writes its files, ending the process with a message on
 * the first failure. Callers therefore need no error handling after Write.
 */
#include "content/bake/kit/output.h"

#include <cstdlib>
#include <filesystem>

void FailBake(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(1);
}

TBakeOutput::TBakeOutput(int argc, char** argv)
{
    if (argc != 2)
        FailBake("A baker takes one argument: the folder to fill.");
    folder_ = argv[1];
}

std::string TBakeOutput::PathOf(std::string_view name) const
{
    const std::filesystem::path path = std::filesystem::path(folder_) / name;
    // A failure to create the folder is ignored here, because writing the file then fails and
    // Write reports it. Callers that use the path themselves must check their own write.
    std::error_code reportedByTheWrite;
    std::filesystem::create_directories(path.parent_path(), reportedByTheWrite);
    return path.string();
}

void TBakeOutput::Write(std::string_view name, ByteView bytes) const
{
    if (const std::string path = PathOf(name); !WriteFileBytes(path, bytes))
        FailBake("Cannot write " + path);
}
