#pragma once

#include "gui/widget.h"

#include <array>

/// A widget's name put together from two parts without the heap, for panels that are polled in every frame.
class TControlName {
public:
    TControlName(std::string_view prefix, std::string_view ending)
    {
        for (const std::string_view part : {prefix, ending})
            length_ += part.copy(characters_.data() + length_, characters_.size() - length_);
    }

    operator std::string_view() const { return {characters_.data(), length_}; }

private:
    std::array<char, Base_Widget::kMaxName> characters_{};
    size_t length_ = 0;
};
