// The application object itself: the `game` pointer every part of a match
// reaches, its defaults, and the quit signals. Start-up, matches and
// shutdown live in game_lifecycle.cpp, config.ini in game_configuration.cpp,
// the menus in game_menu.cpp: this file must not reach the layers above the
// match.

#include "app/game_instance.h"

#include <csignal>
#include <ctime>
#include <random>

#include "common/process_clock.h"
#include "engine/engine_instance.h"

game_instance* game = nullptr;

namespace {

volatile std::sig_atomic_t quit_signal = 0;

void on_quit_signal(int)
{
    quit_signal = 1;
}

// A server that was never configured must not share a password with every
// other installation: the default admin password is drawn at random.
std::string random_password()
{
    std::random_device device;
    std::uniform_int_distribution<int> digits(10000, 99999);
    return std::to_string(digits(device));
}

}  // namespace

game_instance::game_instance() : server_password(random_password()) {}

void game_instance::set_up_default_configuration() {}

void game_instance::start() {}

void game_instance::install_signal_handlers()
{
    std::signal(SIGINT, on_quit_signal);
    std::signal(SIGTERM, on_quit_signal);
}

bool game_instance::quit_signalled()
{
    return quit_signal != 0;
}

bool game_instance::quit_after_due() const
{
    return quit_after_seconds >= 0.0 && process_time_ms() >= quit_after_seconds * 1000.0;
}

void game_instance::poll_quit_request()
{
    // --quit-after ends the whole run: a windowed client whose match ended
    // on it must not go on to the menu and wait there.
    if (!quit_signal && !quit_after_due()) return;
    menu_quit = true;
    if (engine) engine->quit_requested = true;
}

void game_instance::wait_for_events(int32_t ms)
{
    if (ms <= 0 || quit_signal) return;
    timespec request{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&request, nullptr);  // EINTR on a signal: return at once
}
