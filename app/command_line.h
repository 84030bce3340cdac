#pragma once
// Start-up options of the korvane executable.

#include <string>
#include <vector>

class command_line {
public:
    bool server = false;
    bool help = false;
    bool headless = false;  // null video driver: no window
    bool valid = true;
    std::string mod = "default";
    double quit_after = -1.0;  // seconds; negative: run until stopped
    std::string error;         // why parsing failed

    // Parses argv[1..]; sets `valid` false with `error` on a bad option.
    void parse(const std::vector<std::string>& args);
    static const char* usage();
};
