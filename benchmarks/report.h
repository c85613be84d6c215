// Timing, and one printed line for each figure.
#pragma once

#include "engine/base/text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Prints each figure as it comes and remembers only whether one has missed, so a later success
// cannot clear the exit code.
class TReport {
public:
    void AtMost(const char* figure, double value, double bound, const std::string& detail = "")
    {
        // A NaN value fails the comparison, here as in AtLeast, so a measurement that came to
        // nothing counts as a miss.
        Line(figure, value, "<=", bound, value <= bound, detail);
    }
    void AtLeast(const char* figure, double value, double bound, const std::string& detail = "")
    {
        Line(figure, value, ">=", bound, value >= bound, detail);
    }
    void Unmeasured(const char* figure, const char* why)
    {
        std::printf("MISS  %-54s %s\n", figure, why);
        missed_ = true;
    }

    int ExitCode() const { return missed_ ? 1 : 0; }

private:
    void Line(const char* figure, double value, const char* relation, double bound, bool held,
              const std::string& detail)
    {
        std::printf("%-5s %-54s %8.2f %s %-6.4g %s\n", held ? "ok" : "MISS", figure, value, relation, bound,
                    detail.c_str());
        // Lets a finished figure be seen while the next, possibly long, measurement runs, even if
        // that one crashes.
        std::fflush(stdout);
        missed_ |= !held;
    }

    bool missed_ = false;
};

inline double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class Work>
double SecondsOf(Work work)
{
    const double start = Now();
    work();
    return Now() - start;
}

// Needs at least one value. It sorts its own copy, and for an even count takes the upper of the
// two middle values: 1, 2, 3, 4 gives 3.
inline double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The median of several runs, which a busy moment of the machine does not move.
template <class Work>
double TypicalSecondsOf(int runs, Work work)
{
    std::vector<double> seconds(runs);
    std::ranges::generate(seconds, [&] { return SecondsOf(work); });
    return Median(seconds);
}
