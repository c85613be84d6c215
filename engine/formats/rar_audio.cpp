#include "engine/formats/rar_audio.h"

#include <cstdlib>

namespace {

/// Weights are in eighths.
constexpr int kWeightShift = 3;
constexpr int kWeightLimit = 16;
constexpr int kSamplesPerAdaptation = 32;

} // namespace

uint8_t TRarAudioChannel::Restore(uint8_t error, int& sharedStep)
{
    inputs_.back() = sharedStep;
    const int scaledError = int8_t(error) << kWeightShift;
    int prediction = 0;
    cost_ += std::abs(scaledError);
#pragma GCC unroll 5
    for (size_t i = 0; i < kInputs; ++i) {
        prediction += weights_[i] * inputs_[i];
        costIfLess_[i] += std::abs(scaledError - inputs_[i]);
        costIfMore_[i] += std::abs(scaledError + inputs_[i]);
    }

    // NOLINTNEXTLINE(bugprone-signed-char-misuse): the step is signed
    const int step = int8_t((prediction >> kWeightShift) - error);
    inputs_ = {step, step - inputs_[0], inputs_[1], inputs_[2]};
    sharedStep = step;
    sample_ = uint8_t(sample_ + step);
    if (++count_ % kSamplesPerAdaptation == 0)
        Adapt();
    return sample_;
}

/// Makes the one change of a weight that would have helped most; of equals, the first.
void TRarAudioChannel::Adapt()
{
    size_t best = 0;
    int change = 0;
    const auto consider = [&](int cost, size_t input, int direction) {
        if (cost < cost_) {
            cost_ = cost;
            best = input;
            change = direction;
        }
    };
    for (size_t i = 0; i < kInputs; ++i) {
        consider(costIfLess_[i], i, -1);
        consider(costIfMore_[i], i, +1);
    }
    // The format's range is lopsided: -17 to 16.
    if (const int weight = weights_[best] + change; weight >= -kWeightLimit - 1 && weight <= kWeightLimit)
        weights_[best] = weight;
    cost_ = 0;
    costIfLess_ = costIfMore_ = {};
}
