#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

/// Calls `work(i)` for every i below `count` on several threads. The calls must not depend on each other.
template <class Work>
void ParallelFor(int count, Work work)
{
    std::atomic<int> next = 0;
    std::vector<std::jthread> workers(std::max(std::thread::hardware_concurrency(), 1u));
    for (std::jthread& worker : workers) {
        worker = std::jthread([&] {
            for (int i = next++; i < count; i = next++)
                work(i);
        });
    }
}
