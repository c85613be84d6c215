// veilpack: lists, extracts and creates the archives that a screensaver carries.
#include "engine/formats/rar_archive.h"
#include "engine/formats/rar_writer.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr char kUsage[] = "usage: veilpack list PACK\n"
                          "       veilpack extract PACK MEMBER   to standard output\n"
                          "       veilpack create PACK FOLDER    names are relative to FOLDER\n";

// Returns the exit code 1, so that callers can fail in one statement. The message goes to the
// error stream, apart from any member's bytes on standard output.
int Fail(const char* what, const std::string& subject)
{
    std::fprintf(stderr, "veilpack: %s: %s\n", what, subject.c_str());
    return 1;
}

int Print(ByteView bytes)
{
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    // Buffered output can fail as late as the flush, on a full disk for instance, so success is
    // reported only after it.
    return written && std::fflush(stdout) == 0 ? 0 : Fail("cannot write", "standard output");
}

int List(const std::string& pack)
{
    const std::optional<Bytes> bytes = ReadFileBytes(pack);
    if (!bytes)
        return Fail("cannot read", pack);
    const TRarArchive archive(*bytes);
    std::string names;
    for (const TRarMember& member : archive.Members())
        names.append(member.name).push_back('\n');
    // The names that could be read are printed even when the archive is damaged; the exit code
    // then still tells of the damage.
    const int result = Print(AsBytes(names));
    return archive.Intact() ? result : Fail("damaged, or not a RAR 2.0 archive", pack);
}

int Extract(const std::string& pack, const std::string& name)
{
    const std::optional<Bytes> bytes = ReadFileBytes(pack);
    if (!bytes)
        return Fail("cannot read", pack);
    const std::optional<Bytes> member = TRarArchive(*bytes).Extract(name);
    // An empty member is still a member: it prints nothing and succeeds.
    return member ? Print(*member) : Fail("missing, damaged, encrypted or of another format", name);
}

/// Sorted, so that the same files give the same archive.
std::optional<std::vector<fs::path>> FilesUnder(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // The error-code forms report a folder that cannot be read instead of throwing, and the whole
    // list is then given up. A dangling link sets only its own code and is listed, so Create stops
    // at it rather than leaving it out unnoticed.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (std::error_code dangling; !entry->is_directory(dangling))
            files.push_back(entry->path());
    if (error)
        return std::nullopt;
    std::ranges::sort(files);
    return files;
}

int Create(const std::string& pack, const std::string& folder)
{
    const auto files = FilesUnder(folder);
    if (!files)
        return Fail("cannot list", folder);
    TRarWriter writer;
    for (const fs::path& file : *files) {
        // The pack may lie inside the folder, and an earlier one must not be packed into its
        // successor. When there is none yet, the comparison fails and yields false, so nothing is
        // skipped.
        if (std::error_code absent; fs::equivalent(file, pack, absent))
            continue;
        const std::optional<Bytes> contents = ReadFileBytes(file);
        // One bad file ends the run before anything is written, so an existing pack stays as it
        // was.
        if (!contents || !writer.Add(file.lexically_relative(folder).string(), *contents))
            return Fail("cannot add", file);
    }
    return WriteFileBytes(pack, writer.Data()) ? 0 : Fail("cannot write", pack);
}

} // namespace

int main(int argc, char** argv)
{
    // Each command needs its exact number of arguments. Anything else prints the usage and returns
    // 2, which tells a wrong call from a failed one, which returns 1.
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "list" && argc == 3)
        return List(argv[2]);
    if (command == "extract" && argc == 4)
        return Extract(argv[2], argv[3]);
    if (command == "create" && argc == 4)
        return Create(argv[2], argv[3]);
    std::fputs(kUsage, stderr);
    return 2;
}
