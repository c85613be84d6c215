#pragma once

#include "engine/formats/effect_file.h"

/// Everything in an effect file that is outside our subset, or that Windows' shader validator would refuse
/// although Wine accepts it. docs/effects.md lists the rules.
std::vector<TEffectError> FindBreaches(std::string_view effectText);
