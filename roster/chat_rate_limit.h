#pragma once
// How fast one participant may talk: at most MAX_LINES chat lines (commands
// included) in any WINDOW_MS. A client that sends more has the extra lines
// dropped on the server; the first dropped line of a burst is worth one
// notice to that client, the rest are dropped silently.

#include <cstdint>

enum class chat_rate_verdict : unsigned char {
    pass,           // within the rate: handle the line
    drop_and_tell,  // over the rate, first time in this burst
    drop,           // over the rate, already told
};

class chat_rate_limit {
public:
    static constexpr int MAX_LINES = 10;
    static constexpr int32_t WINDOW_MS = 1000;

    int32_t times[MAX_LINES] = {};  // ms of the lines let through, a ring
    int count = 0;                  // lines in the ring, up to MAX_LINES
    int oldest = 0;                 // ring index of the oldest line once full
    bool told = false;              // the current burst has had its notice

    // Judges a line that arrives at `now` (ms) and records it when it passes.
    chat_rate_verdict admit(int32_t now);
};
