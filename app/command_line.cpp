#include "app/command_line.h"

#include <cmath>
#include <cstdlib>

#include "common/asset_path.h"

const char* command_line::usage()
{
    return "Usage: korvane [options]\n"
           "  (no option)            start the game on the main menu\n"
           "  --server               run a dedicated server (no window, no sound)\n"
           "  --mod NAME             mod folder under data/mods/ for the server (default: default)\n"
           "  --headless             no window: the null video driver (tests and tools)\n"
           "  --quit-after SECONDS   end the match after SECONDS (scripted runs)\n"
           "  --help                 show this text\n";
}

void command_line::parse(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--server") {
            server = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--mod" || a == "--quit-after") {
            if (i + 1 >= args.size()) {
                valid = false;
                error = a + " needs a value";
                return;
            }
            const std::string& value = args[++i];
            if (a == "--mod") {
                if (!is_plain_folder_name(value)) {
                    valid = false;
                    error = "--mod takes a folder name under data/mods/";
                    return;
                }
                mod = value;
            } else {
                char* end = nullptr;
                const double seconds = std::strtod(value.c_str(), &end);
                if (end == value.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0.0) {
                    valid = false;
                    error = "--quit-after takes a number of seconds";
                    return;
                }
                quit_after = seconds;
            }
        } else {
            valid = false;
            error = "unknown option " + a;
            return;
        }
    }
}
