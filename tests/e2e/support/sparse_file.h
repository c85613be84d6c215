// Huge files for the tests of what a program does with more than it can hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A file of `size` bytes that begins with `head` and takes no room on the disk beyond it: the rest reads as
/// zeros. False when it cannot be made.
[[nodiscard]] bool WriteSparseFile(const std::string& path, uint64_t size, std::string_view head = {});
