/*
 * Counts wrong passwords per source; the caller asks locked first, then reports the result through
 * failed or succeeded.
 */
#include "engine/admin_login_guard.h"

bool admin_login_guard::locked(const std::string& source, int32_t now)
{
    auto it = records.find(source);
    if (it == records.end() || it->second.failures < MAX_FAILURES) return false;
    // A difference, so a clock that started anywhere compares right.
    if (now - it->second.locked_at < LOCKOUT_MS) return true;
    // Were the record kept, the next failure would count 4 and never renew locked_at.
    records.erase(it);
    return false;
}

void admin_login_guard::failed(const std::string& source, int32_t now)
{
    record& r = records[source];
    ++r.failures;
    if (r.failures == MAX_FAILURES) r.locked_at = now;
}

void admin_login_guard::succeeded(const std::string& source)
{
    records.erase(source);
}
