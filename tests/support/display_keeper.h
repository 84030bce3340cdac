#pragma once
// An X server started by xvfb-run resets when its last client leaves, and a
// window opened during that reset fails. Suites that open several windows
// hold one connection of their own for their whole run.

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>

class display_keeper {
public:
    // Bounded retry: the server may still be starting.
    static void hold()
    {
        for (int i = 0; i < 100 && std::getenv("DISPLAY") && !display; ++i) {
            display = XOpenDisplay(nullptr);
            if (!display) usleep(20000);
        }
    }

    static void release()
    {
        if (display) XCloseDisplay(display);
        display = nullptr;
    }

private:
    static inline Display* display = nullptr;
};
