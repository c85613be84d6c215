// The registry of the test's own Wine prefix.
#pragma once

#include "engine/base/win32.h"

#include <map>
#include <string>

using TRegistryNumbers = std::map<std::string, DWORD>;

/// The REG_DWORD values of a key of the current user.
TRegistryNumbers ReadRegistryNumbers(const std::string& key);
/// Leaves that key with exactly these values.
void ResetRegistryKey(const std::string& key, const TRegistryNumbers& values = {});
void WriteRegistryText(HKEY root, const std::string& key, const std::string& name, const std::string& text);
