/*
 * Converts text, formats durations, converts and clamps numbers, probes files and reads angles off
 * a physics body. The functions are independent and keep no state, though wide_std_string depends
 * on the C locale in force at the call. Undecodable text and a null body yield fallback values,
 * not errors.
 */
#include "common/helpers.h"

#include <cstdio>
#include <cwchar>
#include <cstring>

std::wstring wide_std_string(const std::string& narrow)
{
    std::wstring out;
    if (narrow.empty()) return out;
    std::mbstate_t state{};
    const char* src = narrow.c_str();
    // With a null destination this only counts wide characters, terminator excluded. Counting
    // stops at the first zero byte, so anything after an embedded one is dropped.
    std::size_t len = std::mbsrtowcs(nullptr, &src, 0, &state);
    if (len == static_cast<std::size_t>(-1)) {
        // Not valid in this locale: keep one character per byte rather than
        // losing the whole text.
        out.reserve(narrow.size());
        // Going through unsigned char keeps byte 0xE9 at 233; a signed char would make it
        // negative.
        for (unsigned char c : narrow) out.push_back(static_cast<wchar_t>(c));
        return out;
    }
    out.resize(len);
    src = narrow.c_str();
    state = std::mbstate_t{};
    std::mbsrtowcs(out.data(), &src, len, &state);
    return out;
}

std::string std_wide_to_narrow(const std::wstring& wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const unsigned int unit = static_cast<unsigned int>(wide[i]);
        if (unit < 128) {
            out.push_back(static_cast<char>(unit));
            continue;
        }
        out.push_back('?');
        if (unit >= 0xD800 && unit <= 0xD8FF) ++i;  // skip the pair's second unit
    }
    return out;
}

// 3725 splits into 1, 2 and 5: the long form gives "1:2:05", since only seconds are padded, and
// the short form just "05".
std::string seconds_to_string(int seconds, bool long_form)
{
    const int hours = seconds / 3600;
    const int minutes = (seconds - 3600 * hours) / 60;
    const int rest = seconds - 3600 * hours - 60 * minutes;
    std::string text;
    if (long_form && hours > 0) text += std::to_string(hours) + ":";
    if (long_form) text += std::to_string(minutes) + ":";
    if (rest < 10 && rest >= 0) text += "0";
    text += std::to_string(rest);
    return text;
}

double deg2rad(double x) { return x * 3.141592653589793 / 180.0; }
double rad2deg(double x) { return x * 57.2957763671875; }

// A NaN fails both comparisons and comes back unchanged.
float max_float(float v, float b)
{
    if (v > b) return b;
    if (v < -b) return -b;
    return v;
}

float range_float(float v, float lo, float hi)
{
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

bool file_exists(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

#include <cmath>

#include <ode/ode.h>

std::array<double, 3> dBodyGetPitchYawRoll(dBodyID body)
{
    if (!body) return {0.0, 0.0, 0.0};
    // ODE stores 3x3 rotations row by row with a padding column: R[row * 4 + column].
    const dReal* r = dBodyGetRotation(body);
    // R10 is clamped: rounding can push it past 1 and asin would give NaN.
    auto at = [r](int row, int column) { return static_cast<double>(r[row * 4 + column]); };
    // As R10 nears 1 or -1, all four atan2 inputs approach 0, leaving pitch and yaw poorly
    // determined.
    return {std::atan2(-at(1, 2), at(1, 1)), std::atan2(-at(2, 0), at(0, 0)), std::asin(std::fmax(-1.0, std::fmin(1.0, at(1, 0))))};
}
