// Counts the program's own use of the C++ heap; what Direct3D and the system allocate is not seen. Link
// test_support_heap, which replaces operator new and delete.
#pragma once

#include <cstddef>

/// Since the program started.
size_t HeapAllocationCount();
/// Allocated and not yet freed.
size_t HeapBytesInUse();
