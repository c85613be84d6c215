/*
 * Runs the editor to its end and lists folders for the publishing tests to compare.
 */
#include "tests/e2e/publishing/batch.h"

#include "engine/system/files.h"
#include "tests/e2e/support/program.h"

#include <algorithm>

std::optional<DWORD> RunBatch(const std::string& arguments)
{
    return TProgram(DistPath("scene-editor.exe"), arguments).WaitForExit();
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names = FolderEntries(folder);
    // Sorts by byte value, capitals before small letters before "~": "My.scr", "settings.txt",
    // "~replaced", as the tests' expected lists are written.
    std::ranges::sort(names);
    return names;
}
