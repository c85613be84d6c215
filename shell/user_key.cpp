#include "shell/user_key.h"

TUserKey::TUserKey(const char* path, REGSAM access)
{
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS)
        key_ = nullptr;
}

TUserKey::~TUserKey()
{
    if (key_)
        RegCloseKey(key_);
}

std::optional<DWORD> TUserKey::Read(const char* name) const
{
    DWORD value = 0, size = sizeof value;
    if (!key_ || RegQueryValueExA(key_, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
                     ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void TUserKey::Write(const char* name, DWORD value) const
{
    if (key_)
        RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void TUserKey::Flush() const
{
    if (key_)
        RegFlushKey(key_);
}
