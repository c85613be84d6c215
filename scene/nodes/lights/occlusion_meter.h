#pragma once

#include <array>
#include <cstddef>

class TEMDMesh;

/// Measures how much of a light source is in sight, by drawing an invisible stand-in for it with and without
/// the depth test. Its queries are the device's, so they survive a reset.
class TOcclusionMeter {
public:
    void Create();
    void Release();

    /// Starts to measure `proxy` at its placement, and gives the fraction, 0 to 1, that the call before
    /// measured: asking a frame late keeps the device from stalling. 1 when no pixel was counted.
    float Measure(TEMDMesh& proxy);

private:
    struct TQueryPair {
        int all = -1, visible = -1;
    };

    std::array<TQueryPair, 2> pairs_;
    size_t current_ = 0;
};
