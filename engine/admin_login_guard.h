#pragma once
// Wrong admin passwords, counted per source (a network address, or one
// participant when there is no address). A five-digit password falls to
// anyone who may guess freely, so after MAX_FAILURES wrong ones in a row a
// source is locked out for LOCKOUT_MS: its attempts are refused without the
// password being compared at all. A right password clears the count.
// Counting per address means reconnecting under a new name starts nothing
// afresh.

#include <cstdint>
#include <map>
#include <string>

class admin_login_guard {
public:
    static constexpr int MAX_FAILURES = 3;
    static constexpr int32_t LOCKOUT_MS = 60000;

    struct record {
        int failures = 0;       // wrong passwords in a row
        int32_t locked_at = 0;  // ms of the failure that started the lockout
    };
    std::map<std::string, record> records;  // only sources with a wrong password

    // True while `source` is locked out at `now` (ms); a lockout that has run
    // its time is forgotten, so the source gets MAX_FAILURES new tries.
    bool locked(const std::string& source, int32_t now);
    void failed(const std::string& source, int32_t now);
    void succeeded(const std::string& source);
};
