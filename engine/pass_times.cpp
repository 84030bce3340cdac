/*
 * Accumulates per-pass CPU times and turns them into one line of text; the mean and worst use
 * running values, while the percentile comes from the kept samples.
 */
#include "engine/pass_times.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

double pass_times::thread_cpu_us()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void pass_times::add(double us)
{
    ++count;
    total_us += us;
    worst_us = std::max(worst_us, us);
    if (samples_us.size() < KEPT) samples_us.push_back(static_cast<float>(us));
}

std::string pass_times::summary() const
{
    if (count == 0) return "Pass CPU time: no pass ran a step";
    std::vector<float> sorted = samples_us;
    // 200 samples give index 198, a single one gives 0. The early return keeps size() - 1 from
    // wrapping on an empty list.
    const std::size_t at = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    char line[160];
    std::snprintf(line, sizeof line, "Pass CPU time: %llu passes with a step, mean %.0f us, p99 %.0f us, max %.0f us",
                  static_cast<unsigned long long>(count), total_us / static_cast<double>(count), sorted[at], worst_us);
    return line;
}
