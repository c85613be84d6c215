/*
 * Reads, resets and writes registry values for tests; failed writes are reported as test failures,
 * while a key that cannot be opened reads as empty.
 */
#include "tests/e2e/support/registry.h"

#include <gtest/gtest.h>

TRegistryNumbers ReadRegistryNumbers(const std::string& key)
{
    TRegistryNumbers values;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return values;
    for (DWORD index = 0;; ++index) {
        char name[256];
        // The call overwrites both sizes, so they are set anew for each value.
        DWORD nameSize = sizeof name, type = 0, value = 0, valueSize = sizeof value;
        const LSTATUS status = RegEnumValueA(opened, index, name, &nameSize, nullptr, &type,
                                             reinterpret_cast<BYTE*>(&value), &valueSize);
        // ERROR_MORE_DATA only means a value longer than four bytes, such as a text: it is skipped
        // and the enumeration goes on.
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA)
            break;
        if (status == ERROR_SUCCESS && type == REG_DWORD)
            values[name] = value;
    }
    RegCloseKey(opened);
    return values;
}

void ResetRegistryKey(const std::string& key, const TRegistryNumbers& values)
{
    // Removes the key with its subkeys. Writing a value creates it again, so without values it
    // stays absent.
    RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    for (const auto& [name, value] : values)
        EXPECT_EQ(
            RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_DWORD, &value, sizeof value),
            ERROR_SUCCESS);
}

void WriteRegistryText(HKEY root, const std::string& key, const std::string& name, const std::string& text)
{
    EXPECT_EQ(RegSetKeyValueA(root, key.c_str(), name.c_str(), REG_SZ, text.c_str(), DWORD(text.size() + 1)),
              ERROR_SUCCESS);
}
