#pragma once
// Numbers from config.ini, each checked against the range the game can use.
// A value outside it prints "Ignoring <key> <value>: it must be <rule>" and
// yields the default, as a missing key does. A value that is not a number at
// all also yields the default, silently: the INI reader's own rule.

#include <initializer_list>
#include <string>

class INIReader;

class config_reader {
public:
    const INIReader& reader;

    explicit config_reader(const INIReader& reader);

    // A whole number from `low` to `high` (no upper end when `high` is
    // LONG_MAX). `name` is what the console line calls the key (the key
    // itself when null).
    long integer(const char* section, const char* key, long fallback, long low, long high,
                 const char* name = nullptr) const;
    // A whole number that is one of `allowed`.
    long integer_of(const char* section, const char* key, long fallback, std::initializer_list<long> allowed) const;
    // A finite number from `low` to `high`.
    double real(const char* section, const char* key, double fallback, double low, double high) const;
    // A finite number greater than `low`, at most `high`.
    double real_above(const char* section, const char* key, double fallback, double low, double high) const;

private:
    void ignoring(const char* name, const char* section, const char* key, const std::string& rule) const;
};
