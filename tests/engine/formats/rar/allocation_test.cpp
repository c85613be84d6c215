// Members that claim more memory than the process can give. This program's allocation functions stand in
// for a process whose address space has no block of the size asked for, as a 32-bit one often has not.
#include "engine/formats/rar_archive.h"
#include "engine/formats/rar_writer.h"
#include "tests/engine/formats/rar/stream_maker.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

std::atomic<size_t> g_largestBlock{SIZE_MAX};

/// While it lives, no block larger than `bytes` can be had.
class TAddressSpaceLimit {
public:
    explicit TAddressSpaceLimit(size_t bytes) { g_largestBlock = bytes; }
    TAddressSpaceLimit(const TAddressSpaceLimit&) = delete;
    ~TAddressSpaceLimit() { g_largestBlock = SIZE_MAX; }
};

constexpr size_t kMiB = size_t{1} << 20;

TEST(Rar, AMemberTooLargeToHoldFailsToExtract)
{
    // Compressed, it is sized before it is unpacked: the largest size that the unpacker takes, with just
    // enough data to be believed.
    constexpr size_t kClaimed = 512 * kMiB;
    const Bytes compressed = SolidArchive({{Bytes(kClaimed / 2000, 0x5A), kClaimed, 0}});
    TRarWriter stored;
    ASSERT_TRUE(stored.Add("0", Bytes(4 * kMiB, 0x5A)));

    const struct {
        const char* what;
        const Bytes& archive;
        size_t largestBlock;
    } cases[] = {{"compressed", compressed, 256 * kMiB}, {"stored", stored.Data(), 2 * kMiB}};
    for (const auto& [what, archive, largestBlock] : cases) {
        const TRarArchive reader(archive);
        ASSERT_TRUE(reader.Intact()) << what;
        const TAddressSpaceLimit limit(largestBlock);
        EXPECT_FALSE(reader.Extract("0")) << what;
    }
}

} // namespace

void* operator new(size_t size)
{
    if (size <= g_largestBlock)
        if (void* block = std::malloc(size != 0 ? size : 1))
            return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
