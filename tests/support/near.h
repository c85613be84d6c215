// EXPECT_TRUE(Near(actual, expected)) for vectors and matrices, with both values in the message.
#pragma once

#include "engine/base/matrix.h"

#include <gtest/gtest.h>

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f);
testing::AssertionResult Near(const Mat4& actual, const Mat4& expected, float tolerance = 1e-4f);
