#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// One channel of a RAR 2.0 audio block. The stream holds only the error of a linear prediction, whose
/// weights packer and unpacker adapt in step.
class TRarAudioChannel {
public:
    /// The next sample. `sharedStep` is the latest change of any channel; it is read and then replaced.
    uint8_t Restore(uint8_t error, int& sharedStep);

private:
    /// The last change, the last three changes of that change, and the shared step.
    static constexpr size_t kInputs = 5;

    void Adapt();

    std::array<int, kInputs> inputs_{}, weights_{};
    /// The error summed since the last adaptation, and what it would have been with a weight one less or
    /// more.
    int cost_ = 0;
    std::array<int, kInputs> costIfLess_{}, costIfMore_{};
    uint8_t sample_ = 0, count_ = 0;
};
