/*
 * Begin turns a duration into a target and a rate, and each Advance moves the caller's value by
 * that rate; the value itself is not stored here.
 */
#include "scene/timed_change.h"

#include "engine/base/math.h"
#include "engine/base/text.h"

void TTimedChange::Begin(float from, float to, float seconds)
{
    target = to;
    // From 1 to 0.5 in 2 seconds gives 0.25; the target alone gives the direction.
    rate = seconds > 0 ? std::abs(to - from) / seconds : 1;
}

void TTimedChange::Advance(float& value, float dt) const
{
    Approach(value, target, rate, dt);
}

bool TTimedChange::HandlePowerCommand(std::string_view verb, TCommandParams params, float power)
{
    if (const bool appear = EqualsNoCase(verb, "appear"); appear || EqualsNoCase(verb, "vanish")) {
        if (!params.empty())
            Begin(power, appear ? 1 : 0, ParseFloat(params[0]));
        return true;
    }
    if (EqualsNoCase(verb, "setPower")) {
        if (params.size() >= 2)
            Begin(power, ParseFloat(params[0]), ParseFloat(params[1]));
        return true;
    }
    return false;
}
