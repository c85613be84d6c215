#include "engine/base/math.h"

#include <algorithm>
#include <cstdlib>

float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360;
    return wrapped > 0 && wrapped < 360 ? wrapped : 0;
}

void Approach(float& value, float target, float rate, float dt)
{
    const float step = rate * dt;
    // The target comes first in both, so that it is the result when the step is NaN.
    value = value < target ? std::min(target, value + step) : std::max(target, value - step);
}

Vec3 BezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3)
{
    const float s = 1 - t;
    return p0 * (t * t * t) + p1 * (3 * t * t * s) + p2 * (3 * t * s * s) + p3 * (s * s * s);
}

float RandomFraction()
{
    // In single precision the largest draw would round up to 1.
    return std::min(float(std::rand() & 0x7FFF) * 3.0518509e-05f, 0.99999994f);
}
