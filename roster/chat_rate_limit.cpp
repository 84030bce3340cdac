#include "roster/chat_rate_limit.h"

chat_rate_verdict chat_rate_limit::admit(int32_t now)
{
    if (count < MAX_LINES) {
        times[count++] = now;
        told = false;
        return chat_rate_verdict::pass;
    }
    // Full: the line may pass once the oldest of the last MAX_LINES is a
    // whole window old, and then takes its place.
    if (now - times[oldest] >= WINDOW_MS) {
        times[oldest] = now;
        oldest = (oldest + 1) % MAX_LINES;
        told = false;
        return chat_rate_verdict::pass;
    }
    if (told) return chat_rate_verdict::drop;
    told = true;
    return chat_rate_verdict::drop_and_tell;
}
