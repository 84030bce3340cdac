#pragma once
// The network library is started once per process, the first time a session
// needs it, and stopped at exit.

// True when the library is up (started now or before).
bool network_library_up();
