/*
 * Fetches numbers through the INI reader and lets them pass only if they meet the caller's rule.
 * Each getter asks the reader for the value with the default as fallback, tests the result, and on
 * a miss builds the rule's wording, has ignoring() print it and returns the default. The default
 * takes the same test, so it must meet the rule itself, or a missing key would be reported as a
 * bad one.
 */
#include "app/config_reader.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include <INIReader.h>

namespace {

// "%g" of a bound: 0 and 1 rather than 0.000000 and 1.000000.
std::string number_text(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// Only a reference is kept, so the INI reader must outlive this object.
config_reader::config_reader(const INIReader& r) : reader(r) {}

long config_reader::integer(const char* section, const char* key, long fallback, long low, long high,
                            const char* name) const
{
    const long value = reader.GetInteger(section, key, fallback);
    if (value >= low && value <= high) return value;
    ignoring(name, section, key, "between " + std::to_string(low) + " and " + std::to_string(high));
    return fallback;
}

long config_reader::integer_of(const char* section, const char* key, long fallback,
                               std::initializer_list<long> allowed) const
{
    const long value = reader.GetInteger(section, key, fallback);
    // The wording grows while the list is searched and is used only if nothing matches: {0, 1}
    // gives "0 or 1", and three values would give "1, 2 or 3".
    std::string rule;
    std::size_t index = 0;
    for (long a : allowed) {
        if (a == value) return value;
        if (index > 0) rule += index + 1 == allowed.size() ? " or " : ", ";
        rule += std::to_string(a);
        ++index;
    }
    ignoring(nullptr, section, key, rule);
    return fallback;
}

double config_reader::real(const char* section, const char* key, double fallback, double low, double high) const
{
    const double value = reader.GetReal(section, key, fallback);
    if (std::isfinite(value) && value >= low && value <= high) return value;
    ignoring(nullptr, section, key, "a number between " + number_text(low) + " and " + number_text(high));
    return fallback;
}

double config_reader::real_above(const char* section, const char* key, double fallback, double low,
                                 double high) const
{
    const double value = reader.GetReal(section, key, fallback);
    // `low` itself is refused: with a lower bound of 0, a value of 0 falls back to the default.
    if (std::isfinite(value) && value > low && value <= high) return value;
    ignoring(nullptr, section, key, "a number above " + number_text(low) + " and at most " + number_text(high));
    return fallback;
}

void config_reader::ignoring(const char* name, const char* section, const char* key, const std::string& rule) const
{
    // The text as written in the file, so the user finds the line.
    const std::string value = reader.Get(section, key, "");
    // A null `name` must not reach printf's %s, so the key takes its place.
    std::printf("Ignoring %s %s: it must be %s\n", name ? name : key, value.c_str(), rule.c_str());
}
