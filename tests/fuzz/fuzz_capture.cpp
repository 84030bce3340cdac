// Writes the seed corpora of the fuzz targets into DIR/<target>/ from real
// messages: a server match with the default mod records a join and a minute
// of play (captured_match), and the pieces are framed the way each target
// reads its input. Run in the build tree (data/ is there):
//
//   ./tests/fuzz/fuzz_capture ../tests/fuzz/corpus
//
// Seeds are named "seed-..."; inputs a fuzzer once crashed on are kept
// beside them as "regression-..." and are never rewritten here.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "app/game_instance.h"
#include "common/constants.h"
#include "tests/fuzz/captured_match.h"
#include "tests/fuzz/fuzz_records.h"

namespace fs = std::filesystem;

namespace {

// Record kinds of the server and client targets (see their comments).
constexpr uint8_t FROM_PLAYER = 0, FROM_STRANGER = 1, FROM_WATCHER = 2, STEP_ONE = 3;
constexpr uint8_t FROM_SERVER = 0, CLIENT_STEP_ONE = 1;
constexpr int PLAY_SECONDS = 60;
constexpr int CHUNK_STEPS = 60;         // under the targets' 64 steps per input
constexpr int CHUNK_EVERY_STEPS = 625;  // one chunk every 5 s of play

fs::path root;
int written = 0;

void write(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(root / target);
    std::ofstream out(root / target / ("seed-" + name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ++written;
}

std::vector<uint8_t> framed(uint8_t kind, const std::vector<message_bytes>& messages)
{
    std::vector<uint8_t> out;
    for (const message_bytes& m : messages) fuzz_records::append(out, kind, m);
    return out;
}

void message_seeds(const captured_match& c)
{
    // The packet target: one seed per message id and direction, first
    // occurrence; byte 0 picks the direction.
    std::set<int> seen;
    auto add = [&](const message_bytes& m, uint8_t direction) {
        if (m.empty() || !seen.insert(m[0] * 4 + direction).second) return;
        std::vector<uint8_t> seed{direction};
        seed.insert(seed.end(), m.begin(), m.end());
        write("packet", std::to_string(m[0]) + (direction ? "-to-client" : "-to-server"), seed);
    };
    for (const message_bytes& m : c.first_join) add(m, 0);
    for (const message_bytes& m : c.second_joined) add(m, 0);
    for (const message_bytes& m : c.play_input) add(m, 0);
    for (const message_bytes& m : c.second_join) add(m, 2);
    for (const std::vector<message_bytes>& step : c.play_output)
        for (const message_bytes& m : step) add(m, 2);
    // Programs of typed reads over a real message's bytes.
    std::vector<uint8_t> program{1, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    program.insert(program.end(), c.second_join.front().begin(), c.second_join.front().end());
    write("packet", "typed-reads", program);
}

void server_seeds(const captured_match& c)
{
    write("server", "stranger-joins-and-plays", framed(FROM_STRANGER, c.second_joined));
    std::vector<message_bytes> rest(c.second_joined.begin() + 1, c.second_joined.end());
    write("server", "watcher-chats-enters-leaves", framed(FROM_WATCHER, rest));
    write("server", "player-identifies-again", framed(FROM_PLAYER, c.first_join));
    for (std::size_t start = 0; start + CHUNK_STEPS <= c.play_input.size(); start += CHUNK_EVERY_STEPS) {
        std::vector<uint8_t> seed;
        for (std::size_t i = start; i < start + CHUNK_STEPS; ++i) {
            fuzz_records::append(seed, FROM_PLAYER, c.play_input[i]);
            fuzz_records::append(seed, STEP_ONE, {});
        }
        write("server", "play-" + std::to_string(start / 125) + "s", seed);
    }
}

void client_seeds(const captured_match& c)
{
    const std::size_t mid = c.mid_join_length();
    std::vector<message_bytes> rest(c.second_join.begin() + static_cast<std::ptrdiff_t>(mid), c.second_join.end());
    write("client", "join-rest", framed(FROM_SERVER, rest));
    std::set<uint8_t> seen;
    for (const message_bytes& m : c.second_join)
        if (!m.empty() && seen.insert(m[0]).second) write("client", "join-" + std::to_string(m[0]), framed(FROM_SERVER, {m}));
    // The rink's hundreds of game objects stay out of the seeds below: the
    // snapshots name the play objects and skaters, and a small seed fuzzes
    // faster.
    std::vector<uint8_t> world;
    for (const message_bytes& m : rest)
        if (m[0] != NETWORK_MESSAGE_TYPE_GAME_OBJECT_LISTING) fuzz_records::append(world, FROM_SERVER, m);
    for (std::size_t start = 0; start + CHUNK_STEPS <= c.play_output.size(); start += CHUNK_EVERY_STEPS) {
        std::vector<uint8_t> seed = world;
        for (std::size_t i = start; i < start + CHUNK_STEPS; ++i) {
            for (const message_bytes& m : c.play_output[i]) fuzz_records::append(seed, FROM_SERVER, m);
            fuzz_records::append(seed, CLIENT_STEP_ONE, {});
        }
        write("client", "play-" + std::to_string(start / 125) + "s", seed);
    }
    std::vector<uint8_t> answered = world;
    for (const message_bytes& m : c.second_answered) fuzz_records::append(answered, FROM_SERVER, m);
    write("client", "enter-and-leave", answered);
}

void config_seeds()
{
    game_instance app;
    const fs::path file = fs::temp_directory_path() / "korvane-capture-config.ini";
    app.config_path = file.string();
    app.server_password = "24680";  // a fixed seed instead of a random password
    app.save_configuration();
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(file);
    for (uint8_t role : {0, 1}) {
        std::vector<uint8_t> seed{role};
        seed.insert(seed.end(), text.begin(), text.end());
        write("config", role ? "written-server" : "written-client", seed);
    }
}

void command_line_seeds()
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> lines = {
        {"server", {"--server", "--port", "0", "--mod", "default", "--quit-after", "2.5"}},
        {"connect", {"--connect", "localhost:27586", "--name", "Ann", "--join", "1:2", "--headless"}},
        {"help", {"--help"}},
    };
    for (const auto& [name, args] : lines) {
        std::vector<uint8_t> seed;
        for (const std::string& a : args) {
            if (!seed.empty()) seed.push_back(0);
            seed.insert(seed.end(), a.begin(), a.end());
        }
        write("command_line", name, seed);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_capture CORPUS_DIR\n");
        return 2;
    }
    root = argv[1];
    std::freopen("/dev/null", "w", stdout);
    captured_match capture;
    capture.record(PLAY_SECONDS);
    message_seeds(capture);
    server_seeds(capture);
    client_seeds(capture);
    config_seeds();
    command_line_seeds();
    std::fprintf(stderr, "wrote %d seeds under %s (join: %zu messages, play: %zu steps)\n", written, argv[1],
                 capture.second_join.size(), capture.play_input.size());
    return 0;
}
