// The one line format in which every benchmark states a figure against its goal, for scripts/bench.sh.
#pragma once

#include <cstdio>

// Prints "goal <benchmark> <figure> <value> <comparison> <limit>": the figure (one word, its unit
// or the two things it divides in its name) met its goal when "value comparison limit" holds, with
// comparison one of <, <=, >, >=. A benchmark joins the table of scripts/bench.sh by printing it.
inline void PrintGoal(const char* benchmark, const char* figure, double value, const char* comparison,
                      double limit)
{
    std::printf("goal %s %s %.4g %s %.4g\n", benchmark, figure, value, comparison, limit);
    std::fflush(stdout);
}
