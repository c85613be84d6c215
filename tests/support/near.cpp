/*
 * Compares vectors by the distance between them and matrices element by element, stopping at the
 * first element that differs.
 */
#include "tests/support/near.h"

#include "engine/base/text.h"

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance)
{
    if (Length(actual - expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << Format("(%g, %g, %g) is not (%g, %g, %g)", actual.x, actual.y,
                                                 actual.z, expected.x, expected.y, expected.z);
}

testing::AssertionResult Near(const Mat4& actual, const Mat4& expected, float tolerance)
{
    // The negated <= makes a NaN fail, since comparisons with NaN are false. Reported indices
    // start at 1, as in m11.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (!(std::abs(actual.m[row][column] - expected.m[row][column]) <= tolerance))
                return testing::AssertionFailure() << Format("m%d%d is %g, not %g", row + 1, column + 1,
                                                             actual.m[row][column], expected.m[row][column]);
    return testing::AssertionSuccess();
}
