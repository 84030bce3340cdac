/*
 * Starts ENet on the first call and stops it at exit; failures are retried.
 */
#include "session/network_library.h"

#include <cstdlib>

#include <enet/enet.h>

bool network_library_up()
{
    static bool up = false;
    if (up) return true;
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    up = true;
    return true;
}
