#pragma once

#include "content/bake/show/prop.h"

/// A gull flying towards +x and banking to its left, which flaps and glides by turns as the fancy takes it.
TProp WriteGull(const TBakeOutput& output);
