/*
 * Opens its own Xlib connection in the constructor, closes it in the destructor, and reads the
 * default screen's size and depth through it.
 */
#include "presentation/x_display.h"

#include <cstdlib>

#include <X11/Xlib.h>

x_display::x_display(bool wanted)
{
    if (wanted && std::getenv("DISPLAY")) connection = XOpenDisplay(nullptr);
}

x_display::~x_display()
{
    if (connection) XCloseDisplay(static_cast<Display*>(connection));
}

bool x_display::desktop_mode(int32_t& width, int32_t& height, int32_t& depth) const
{
    if (!connection) return false;
    Display* display = static_cast<Display*>(connection);
    const int screen = DefaultScreen(display);
    width = DisplayWidth(display, screen);
    height = DisplayHeight(display, screen);
    depth = DefaultDepth(display, screen);
    // A zero size also gives false, with the outputs already written.
    return width > 0 && height > 0;
}
