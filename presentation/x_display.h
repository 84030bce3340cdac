#pragma once
// A connection of our own to the X server named by DISPLAY, apart from the
// 3D engine's. It keeps a server that no other client holds (Xvfb as xvfb-run
// starts it) from resetting while one window closes and the next opens: a
// window opened during that reset fails with "Could not open display". It
// also tells the desktop's size when the engine's video-mode list cannot.

#include <cstdint>

class x_display {
public:
    void* connection = nullptr;  // the Xlib Display, null when not connected

    // Connects when `wanted` and DISPLAY is set; a failed connection is not
    // an error (every use is then a no-op).
    explicit x_display(bool wanted = true);
    ~x_display();
    x_display(const x_display&) = delete;
    x_display& operator=(const x_display&) = delete;

    // Size and colour depth of the default screen; false without a connection.
    bool desktop_mode(int32_t& width, int32_t& height, int32_t& depth) const;
};
