// Program entry: the client role opens the main menu (a match runs from
// there) or, with --connect, joins a server at once; --server runs a
// dedicated server match until it is stopped.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_instance.h"
#include "presentation/graphics_instance.h"
#include "session/network_sessions.h"

int main(int argc, char** argv)
{
    // Line-buffered so engine lines and script output keep their order when
    // piped, and nothing is lost when a signal ends the process.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    command_line options;
    options.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.valid) {
        std::fprintf(stderr, "korvane: %s\n%s", options.error.c_str(), command_line::usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", command_line::usage());
        return 0;
    }

    game_instance::install_signal_handlers();
    game = new game_instance();
    game->network_type = options.server ? match_role::server : match_role::client;
    install_network_sessions(game->sessions);
    game->graphics = new graphics_instance();
    game->graphics->headless = options.headless;
    game->start_mod = options.mod;
    game->quit_after_seconds = options.quit_after;
    game->report_pass_times = options.pass_times;
    game->startup();

    // The command line speaks for this run only; it is applied over what
    // config.ini said.
    if (!options.name.empty()) game->player_name = options.name;
    if (options.server_port >= 0) game->port = options.server_port;

    if (options.server) {
        game->initialize();
        game->deinitialize();
        game->shutdown();
        return game->exit_status;
    }

    if (!options.connect_host.empty()) {
        game->server_ip = options.connect_host;
        if (options.connect_port > 0) game->port = options.connect_port;
        game->join_team_id = options.join_team_id;
        game->join_position_id = options.join_position_id;
        game->join_server();
        // Without a window there is no menu to come back to; after a signal
        // or at the --quit-after time the run ends here too.
        if (options.headless || game_instance::quit_signalled() || game->quit_after_due()) {
            game->shutdown();
            return 0;
        }
    }

    // The menu reports a missing window itself.
    const bool shown = game->perform_menu();
    game->shutdown();
    return shown ? 0 : 1;
}
