#pragma once

#include "engine/base/win32.h"

#include <optional>

/// An open registry key of the current user, created if it was missing. One that could not be opened has no
/// values and takes none.
class TUserKey {
public:
    TUserKey(const char* path, REGSAM access);
    TUserKey(const TUserKey&) = delete;
    TUserKey& operator=(const TUserKey&) = delete;
    ~TUserKey();

    /// A value of any type that fits four bytes.
    std::optional<DWORD> Read(const char* name) const;
    void Write(const char* name, DWORD value) const;
    void Flush() const;

private:
    HKEY key_ = nullptr;
};
