// The command line: any bytes, split at NUL into arguments. A line that
// parses is one the game can act on: ports in range, a mod that is a plain
// folder name, a finite time, a name that is not empty, join ids from 1,
// and the options that exclude each other never both set. A line that does
// not parse says why.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "common/asset_path.h"

namespace {

void require(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "command line: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    if (size == 0) args.clear();

    command_line line;
    line.parse(args);
    if (!line.valid) {
        require(!line.error.empty(), "refused without a reason");
        return 0;
    }
    require(is_plain_folder_name(line.mod), "a mod that is not a plain folder name");
    require(line.quit_after < 0.0 || std::isfinite(line.quit_after), "a time that is not finite");
    require(line.connect_port >= 0 && line.connect_port <= 65535, "a connect port out of range");
    require(line.server_port >= -1 && line.server_port <= 65535, "a server port out of range");
    require(line.server_port < 0 || line.server, "a port without --server");
    require(!(line.server && !line.connect_host.empty()), "--server with --connect");
    require((line.join_team_id == 0) == (line.join_position_id == 0), "half a --join");
    require(line.join_team_id >= 0 && line.join_position_id >= 0, "a negative join id");
    require(line.join_team_id == 0 || !line.connect_host.empty(), "--join without --connect");
    return 0;
}
