// Sanitizer builds only. Mesa unloads its software GL driver when the last
// window closes, before the leak check runs at exit, so what the driver
// itself leaks is reported against "<unknown module>" and no suppression can
// name it. Opening the driver once more, never to be unloaded, keeps its
// name on those frames; the suppression file then names it in one line.

#include <dlfcn.h>

namespace {

struct gl_driver_keeper {
    gl_driver_keeper()
    {
        // Absent on a machine without Mesa's software driver: nothing to keep.
        dlopen(KORVANE_SOFTWARE_GL_DRIVER, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
};

const gl_driver_keeper keeper;

}  // namespace
