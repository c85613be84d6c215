// What the publishing tests share: the batch run and what it leaves in a folder.
#pragma once

#include "engine/base/win32.h"

#include <optional>
#include <string>
#include <vector>

/// Runs the built scene editor with that command line, a batch job when it names a scene and settings, and
/// gives its exit code; none when it did not end in time.
std::optional<DWORD> RunBatch(const std::string& arguments);

/// The names in the folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder);
