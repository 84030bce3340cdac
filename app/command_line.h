#pragma once
// Start-up options of the korvane executable.

#include <cstdint>
#include <string>
#include <vector>

class command_line {
public:
    bool server = false;
    bool help = false;
    bool headless = false;  // null video driver: no window
    bool pass_times = false;  // print the CPU time of the simulated passes at the end
    bool valid = true;
    std::string mod = "default";
    double quit_after = -1.0;  // seconds; negative: run until stopped
    // --connect HOST[:PORT]: join that server at once instead of showing the
    // menu. Empty host: not given; port 0: the one in config.ini.
    std::string connect_host;
    int32_t connect_port = 0;
    std::string name;          // --name: the player name for this run (empty: config.ini's)
    int32_t server_port = -1;  // --port for --server: 0 any free port; negative: config.ini's
    int32_t join_team_id = 0;  // --join TEAM:POSITION with --connect; 0: not given
    int32_t join_position_id = 0;
    std::string error;  // why parsing failed

    // Parses argv[1..]; sets `valid` false with `error` on a bad option.
    void parse(const std::vector<std::string>& args);
    static const char* usage();
};
