/*
 * Turns the program's arguments into the fields of one options object and holds the help text.
 * parse() walks the arguments once, from left to right, checks each value before or while storing
 * it, and stops at the first bad one with `valid` false and a reason in `error`. Rules that join
 * several options are checked after the walk, so their order on the command line does not matter.
 * The fields are not reset first, so parse() expects a fresh object, whose defaults also mark what
 * was not given.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/asset_path.h"

namespace {

// A whole decimal number from `low` to `high`, nothing else in the text.
bool parse_number(const std::string& text, long low, long high, int32_t& out)
{
    // Ten characters are enough for 2147483647, the largest bound in use. Longer text is refused
    // even when the extra digits are leading zeros.
    if (text.empty() || text.size() > 10) return false;
    // strtol would skip leading blanks and accept a sign, so " 5" and "+5" have to be refused
    // here.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtol sets errno only on failure, so an old error must be cleared first. Where long has 32
    // bits, 9999999999 passes the digit test and is caught by this.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || value < low || value > high) return false;
    // The cast keeps the value only while `high` fits in 32 bits. On failure `out` is left as it
    // was.
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

const char* command_line::usage()
{
    return "Usage: korvane [options]\n"
           "  (no option)            start the game on the main menu\n"
           "  --server               run a dedicated server (no window, no sound)\n"
           "  --port PORT            UDP port of the server (default: config.ini; 0: any free port)\n"
           "  --mod NAME             mod folder under data/mods/ for the server (default: default)\n"
           "  --connect HOST[:PORT]  join that server at once, without the menu\n"
           "  --name NAME            player name for this run\n"
           "  --join TEAM:POSITION   with --connect: ask for that team and position (ids) once joined\n"
           "  --headless             no window: the null video driver (tests and tools)\n"
           "  --quit-after SECONDS   end the match and the program after SECONDS (scripted runs)\n"
           "  --pass-times           print the CPU time of the simulation passes at the end\n"
           "  --help                 show this text\n";
}

void command_line::parse(const std::vector<std::string>& args)
{
    auto fail = [this](const std::string& why) {
        valid = false;
        error = why;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--server") {
            server = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--pass-times") {
            pass_times = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--mod" || a == "--quit-after" || a == "--connect" || a == "--name" || a == "--port" ||
                   a == "--join") {
            // Checked before ++i, which steps onto the value so that the loop does not read it as
            // an option.
            if (i + 1 >= args.size()) return fail(a + " needs a value");
            const std::string& value = args[++i];
            if (a == "--mod") {
                if (!is_plain_folder_name(value)) return fail("--mod takes a folder name under data/mods/");
                mod = value;
            } else if (a == "--quit-after") {
                char* end = nullptr;
                const double seconds = std::strtod(value.c_str(), &end);
                // The two `end` tests refuse text without a number and text after one, such as
                // "5s". strtod also accepts "inf" and "nan", and a negative time is kept for "not
                // given".
                if (end == value.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0.0)
                    return fail("--quit-after takes a number of seconds");
                quit_after = seconds;
            } else if (a == "--connect") {
                // HOST or HOST:PORT; the host is a name or an IPv4 address.
                const std::size_t colon = value.find(':');
                // With "localhost:27586" the colon is at 9 and the host is its first 9 characters.
                // Without a colon, substr takes the whole text and connect_port stays 0.
                connect_host = value.substr(0, colon);
                if (connect_host.empty() || (colon != std::string::npos &&
                                             !parse_number(value.substr(colon + 1), 1, 65535, connect_port)))
                    return fail("--connect takes HOST or HOST:PORT (port 1 to 65535)");
            } else if (a == "--name") {
                if (value.empty()) return fail("--name takes a name");
                name = value;
            } else if (a == "--port") {
                if (!parse_number(value, 0, 65535, server_port)) return fail("--port takes a port from 0 to 65535");
            } else {
                const std::size_t colon = value.find(':');
                // Both ids start at 1 because 0 means "not given". "2:5" gives team 2 and position
                // 5.
                if (colon == std::string::npos || !parse_number(value.substr(0, colon), 1, 2147483647, join_team_id) ||
                    !parse_number(value.substr(colon + 1), 1, 2147483647, join_position_id))
                    return fail("--join takes TEAM:POSITION, two ids from 1");
            }
        } else {
            return fail("unknown option " + a);
        }
    }
    if (server && !connect_host.empty()) return fail("--server and --connect exclude each other");
    // The unset port is -1, so an explicit --port 0 counts as given and is refused without
    // --server.
    if (server_port >= 0 && !server) return fail("--port is for --server; a client gives the port in --connect");
    if (join_team_id != 0 && connect_host.empty()) return fail("--join needs --connect");
}
