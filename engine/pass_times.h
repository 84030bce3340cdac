#pragma once
// The CPU time of the main loop's passes that ran a simulation step, for
// measuring a server under load (korvane --server --pass-times): each such
// pass is timed on the thread's CPU clock, so waiting for packets does not
// count, and the summary gives the mean, the 99th percentile and the worst.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class pass_times {
public:
    // At most this many passes are kept (about two hours at 125 steps a
    // second); later ones still count in the mean and the worst.
    static constexpr std::size_t KEPT = 1000000;

    std::vector<float> samples_us;
    uint64_t count = 0;
    double total_us = 0.0;
    double worst_us = 0.0;

    // The thread's CPU time in microseconds.
    static double thread_cpu_us();
    void add(double us);
    // "Pass CPU time: N passes with a step, mean M us, p99 P us, max W us".
    std::string summary() const;
};
