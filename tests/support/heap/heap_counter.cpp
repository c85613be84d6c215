/*
 * Replaces the global operator new and delete to keep two atomic totals, using the allocator's
 * real block size, which may exceed the request, for both adding and subtracting.
 */
#include "tests/support/heap/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<size_t> g_Allocations, g_BytesInUse;

size_t SizeOfBlock(void* block)
{
#ifdef _WIN32
    return _msize(block);
#else
    return malloc_usable_size(block);
#endif
}

} // namespace

size_t HeapAllocationCount()
{
    return g_Allocations;
}

size_t HeapBytesInUse()
{
    return g_BytesInUse;
}

void* operator new(size_t size)
{
    // malloc(0) may return null, which would be mistaken for exhausted memory.
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    ++g_Allocations;
    g_BytesInUse += SizeOfBlock(block);
    return block;
}

void operator delete(void* block) noexcept
{
    if (block)
        g_BytesInUse -= SizeOfBlock(block);
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}
