#pragma once

#include "engine/base/resource_ref.h"

#include <cstdint>

/// The node group that the oceans mirror.
inline constexpr char kReflectedGeometry[] = "ReflectedGeometry";

/// The mirror image of the group kReflectedGeometry, as seen in a level surface.
class TWaterMirror {
public:
    TWaterMirror();
    TWaterMirror(const TWaterMirror&) = delete;
    ~TWaterMirror();

    /// Draws the group upside down about the height `level`, without what lies below `clipLevel`. The alpha
    /// of `background` should be 0: alpha tells the water where something stands before the sky.
    void Render(float level, float clipLevel, uint32_t background) const;
    /// Covers the screen.
    const TResourceRef& Image() const { return image_; }

private:
    TResourceRef depth_, image_;
};
