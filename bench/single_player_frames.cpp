// Frame rate and simulation rate of a Single Player match as a player sees
// it: the default mod in a real window, the user in play with the eleven
// bots the mod adds (12 skaters), frames uncapped (rate 1000), the engine's
// own loop on the real clock. Prints one line of figures.
//
//   single_player_frames [--seconds S] [--antialias N] [--width W --height H]
//
// Run it from the runnable tree (the folder holding data/) with an X display,
// e.g. under xvfb-run -s "-screen 0 1024x768x24".

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_instance.h"
#include "engine/engine_instance.h"
#include "physics/physics_instance.h"
#include "presentation/graphics_instance.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "scripting/scripting_instance.h"
#include "sound/sound_instance.h"
#include "bench/quiet_stdout.h"

namespace {

using steady = std::chrono::steady_clock;

struct options {
    double seconds = 10.0;
    double warm_up = 2.0;  // seconds of play before the figures start
    int antialias = 0;
    int width = 1024;
    int height = 768;
};

// Options come in name and value pairs, so a name left without a value fails, and so does an
// unknown name. atof and atoi give 0 for text that is no number, so "--seconds abc" is refused by
// the range check at the end. The warm-up and antialias values are not checked there.
bool parse(int argc, char** argv, options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--seconds")
            o.seconds = std::atof(v);
        else if (a == "--warm-up")
            o.warm_up = std::atof(v);
        else if (a == "--antialias")
            o.antialias = std::atoi(v);
        else if (a == "--width")
            o.width = std::atoi(v);
        else if (a == "--height")
            o.height = std::atoi(v);
        else
            return false;
    }
    return o.seconds > 0.0 && o.width > 0 && o.height > 0;
}

// The first entry of that name wins and null entries are skipped. The result is null when nothing
// matches, so callers must test it before use.
template <typename T>
T* named(const std::vector<T*>& registry, const wchar_t* name)
{
    for (T* e : registry)
        if (e && e->name == name) return e;
    return nullptr;
}

// Takes its own copy because sorting would reorder the caller's list. The index is p times the
// count, rounded down: for 150 values and p 0.99 that is 148.5, so index 148. The cap keeps p =
// 1.0 on the last value instead of one past it.
double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    return values[index];
}

}  // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: single_player_frames [--seconds S] [--warm-up S] [--antialias N] [--width W] "
                     "[--height H]\n");
        return 2;
    }
    // Tested before the temporary file is made, so this exit leaves nothing behind. Exit code 2
    // means the run was not set up properly, 1 that it was tried and failed.
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "single_player_frames: needs an X display (run it under xvfb-run)\n");
        return 2;
    }

    // Settings as a player's config.ini would hold them, in a file of our own.
    char config_path[] = "/tmp/korvane-frames-XXXXXX";
    // mkstemp replaces the X's in place, so the path must be a writable array, and the name is
    // known only after this call.
    const int fd = mkstemp(config_path);
    if (fd < 0) return 1;
    const std::string config = "[graphics]\nwidth=" + std::to_string(o.width) + "\nheight=" + std::to_string(o.height) +
                               "\ndepth=24\nrate=1000\nfullscreen=0\nvsync=0\nantialias=" +
                               std::to_string(o.antialias) + "\n";
    if (write(fd, config.data(), config.size()) != static_cast<ssize_t>(config.size())) return 1;
    close(fd);

    std::vector<double> frame_ms;
    double elapsed = 0.0;
    unsigned int steps = 0;
    bool ok = false;
    {
        // Lives until the end of this block, so the figures printed further down reach the real
        // standard output. Messages to stderr are not affected.
        quiet_stdout quiet;
        game = new game_instance();
        game->network_type = match_role::client;  // as the program starts
        game->config_path = config_path;
        game->graphics = new graphics_instance();
        game->startup();
        if (game->graphics->initialized) {
            // What "Single Player" does: local play with fresh layers.
            game->network_type = match_role::local;
            game->physics = new physics_instance();
            game->scripting = new scripting_instance();
            // The layers are tied to the game before their initialize() runs, and the engine
            // likewise before begin().
            game->physics->game = game;
            game->scripting->game = game;
            game->physics->initialize();
            game->scripting->initialize();
            engine_instance* engine = new engine_instance();
            engine->game = game;
            engine->mod = "default";
            game->engine = engine;
            if (engine->begin()) {
                // The user takes the place the mod keeps free of bots.
                team* kings = named(engine->teams, L"Kings");
                position* center = named(engine->positions, L"Center");
                // If the team, the position or the local client is missing, the match still runs
                // and is measured, just without this request.
                if (kings && center && engine->local_client)
                    engine->request_enter_gameplay(engine->local_client, kings->id, center->id);

                // Taken after begin(), so loading counts neither as warm-up nor as measured time.
                // With the defaults, measuring starts 2 s from here and ends 12 s from here.
                const steady::time_point start = steady::now();
                const steady::time_point measure_from = start + std::chrono::duration_cast<steady::duration>(
                                                                    std::chrono::duration<double>(o.warm_up));
                const steady::time_point end = measure_from + std::chrono::duration_cast<steady::duration>(
                                                                  std::chrono::duration<double>(o.seconds));
                bool measuring = false;
                unsigned int first_step = 0;
                int32_t last_frame = game->graphics->last_frame_time;
                steady::time_point previous_frame = start;
                // If the loop stops by itself before the end time, ok stays false and no figures
                // are printed, even if frames were already collected.
                while (engine->loop_once()) {
                    const steady::time_point now = steady::now();
                    // The first pass at or after the mark sets the baselines. Restarting
                    // previous_frame here keeps warm-up time out of the first recorded interval.
                    if (!measuring && now >= measure_from) {
                        measuring = true;
                        first_step = game->physics->step_count;
                        previous_frame = now;
                    }
                    // A pass of the loop need not draw, so a frame is counted only when the
                    // graphics layer's frame time has changed. The interval runs between the
                    // passes that saw such a change.
                    if (game->graphics->last_frame_time != last_frame) {
                        last_frame = game->graphics->last_frame_time;
                        if (measuring) frame_ms.push_back(std::chrono::duration<double, std::milli>(now - previous_frame).count());
                        previous_frame = now;
                    }
                    if (now >= end) {
                        // The last pass can end a little late, so the rates divide by the time
                        // really spent, such as 10.004 s, and not by the seconds asked for.
                        elapsed = std::chrono::duration<double>(now - measure_from).count();
                        steps = game->physics->step_count - first_step;
                        ok = true;
                        break;
                    }
                    // Sleeps until the engine next has work instead of spinning; zero or less
                    // means the next pass is due at once.
                    const int32_t wait = engine->time_until_next_deadline();
                    if (wait > 0) game->wait_for_events(wait);
                }
                engine->deinitialize();
            }
            // The engine goes before the game's own layers are taken down, and its pointer is
            // cleared so that game->deinitialize() does not find a deleted engine.
            delete engine;
            game->engine = nullptr;
            game->deinitialize();
        }
        game->shutdown();
    }
    unlink(config_path);
    // This also guards the divisions by elapsed below.
    if (!ok || elapsed <= 0.0) {
        std::fprintf(stderr, "single_player_frames: the match did not run (no window?)\n");
        return 1;
    }

    // The mean is of the recorded intervals, while the frame rate is their count over the elapsed
    // time: 600 intervals in 10 s print as 60.0 fps. With no intervals, mean and percentile are
    // both 0.
    double total = 0.0;
    for (double ms : frame_ms) total += ms;
    const double mean = frame_ms.empty() ? 0.0 : total / static_cast<double>(frame_ms.size());
    std::printf("single player %dx%d antialias %d: %.1f fps (frame mean %.2f ms, p99 %.2f ms), "
                "%.1f simulation steps/s over %.1f s\n",
                o.width, o.height, o.antialias, static_cast<double>(frame_ms.size()) / elapsed, mean,
                percentile(frame_ms, 0.99), static_cast<double>(steps) / elapsed, elapsed);
    return 0;
}
