#pragma once

#include <string>
#include <string_view>

/// The text of a value named as "HKCU\Key\Sub\Value"; HKLM and the two long forms are known too. Empty when
/// it cannot be read or takes more than 255 bytes.
std::string RegReadString(std::string_view path);
