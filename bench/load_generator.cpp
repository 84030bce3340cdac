// Load generator: N protocol clients in one process against a running
// server. Clients join one after another (each connects once the one before
// has its id), enter play on a free team and position (or watch when none is
// left), and send scripted input every simulation step while reading
// snapshots. After all have joined, SECONDS of traffic are counted and each
// client's line is printed: join time, snapshots per second, bytes per
// second, bytes per snapshot and kbit/s.
//
//   load_generator --port PORT [--host 127.0.0.1] [--clients N] [--seconds S]
//                  [--churn] [--garbage] [--quiet]
//
// --churn   every 2 s one client leaves (every other time it vanishes without
//           a disconnect, as a killed process does) and a new one joins
// --garbage one more connection sends random and mangled messages
// The target is a server on this machine: the host must be a loopback
// address, and every loop here is bounded by SECONDS.

#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/load_client.h"

namespace {

int64_t now_us()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool loopback(const std::string& host)
{
    in_addr a{};
    return host == "localhost" || (inet_pton(AF_INET, host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127);
}

constexpr int64_t STEP_US = 8000;
constexpr int64_t JOIN_TIMEOUT_US = 10000000;

class garbage_sender {
public:
    std::unique_ptr<load_client> link = std::make_unique<load_client>();
    std::mt19937 random{12345};
    uint64_t sent = 0;

    // A few messages a step: random bytes, or a real id with random fields.
    void send_step()
    {
        if (!link->peer || !link->connected) return;
        for (int i = 0; i < 2; ++i) {
            std::vector<uint8_t> bytes(random() % 64);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
            static const uint8_t ids[] = {11, 44, 50, 52, 90};
            if (!bytes.empty() && random() % 2) bytes[0] = ids[random() % 5];
            if (bytes.empty()) continue;
            ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(),
                                               random() % 2 ? ENET_PACKET_FLAG_RELIABLE : 0);
            if (p && enet_peer_send(link->peer, static_cast<uint8_t>(random() % 6), p) != 0) enet_packet_destroy(p);
            ++sent;
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    std::string host = "127.0.0.1";
    int port = 0, clients = 31;
    double seconds = 10.0;
    bool churn = false, garbage = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--host" && has_value) host = argv[++i];
        else if (a == "--port" && has_value) port = std::atoi(argv[++i]);
        else if (a == "--clients" && has_value) clients = std::atoi(argv[++i]);
        else if (a == "--seconds" && has_value) seconds = std::atof(argv[++i]);
        else if (a == "--churn") churn = true;
        else if (a == "--garbage") garbage = true;
        else if (a == "--quiet") quiet = true;
        else {
            std::fprintf(stderr, "usage: load_generator --port PORT [--host H] [--clients N] [--seconds S] [--churn] "
                                 "[--garbage] [--quiet]\n");
            return 2;
        }
    }
    if (port < 1 || port > 65535 || clients < 1 || clients > 256 || !(seconds > 0.0) || seconds > 86400.0) {
        std::fprintf(stderr, "load_generator: port 1..65535, 1..256 clients, 0..86400 seconds\n");
        return 2;
    }
    if (!loopback(host)) {
        std::fprintf(stderr, "load_generator: only a server on this machine (127.0.0.0/8) is a target\n");
        return 2;
    }
    if (enet_initialize() != 0) return 1;

    std::vector<std::unique_ptr<load_client>> pool;
    int made = 0;
    auto make_client = [&](int index) {
        auto c = std::make_unique<load_client>();
        c->index = index;
        c->name = "load" + std::to_string(made++);
        c->connect(host.c_str(), static_cast<uint16_t>(port), now_us());
        return c;
    };

    // Joining, one after another.
    for (int i = 0; i < clients; ++i) {
        pool.push_back(make_client(i));
        load_client& c = *pool.back();
        int64_t next_step = now_us();
        while (c.joined_us < 0 && now_us() - c.connect_start_us < JOIN_TIMEOUT_US) {
            for (auto& other : pool) other->pump(now_us());
            if (now_us() >= next_step) {
                for (auto& other : pool) other->send_step();
                next_step += STEP_US;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (c.joined_us < 0) {
            std::fprintf(stderr, "load_generator: client %d did not join within %lld s\n", i,
                         static_cast<long long>(JOIN_TIMEOUT_US / 1000000));
            return 1;
        }
    }
    garbage_sender noise;
    if (garbage) noise.link->connect(host.c_str(), static_cast<uint16_t>(port), now_us());

    // Let the places settle for a second, then count.
    const int64_t settle_end = now_us() + 1000000;
    const int64_t end = settle_end + static_cast<int64_t>(seconds * 1e6);
    int64_t next_step = now_us();
    int64_t next_churn = settle_end + 2000000;
    int churned = 0, killed = 0;
    std::mt19937 random(7);
    bool counting = false;
    while (now_us() < end) {
        const int64_t t = now_us();
        if (!counting && t >= settle_end) {
            counting = true;
            for (auto& c : pool) c->counting = true;
        }
        for (auto& c : pool) c->pump(t);
        if (garbage) noise.link->pump(t);
        if (t >= next_step) {
            for (auto& c : pool) c->send_step();
            if (garbage) noise.send_step();
            next_step += STEP_US;
            if (next_step < t) next_step = t + STEP_US;  // fell behind: do not burst
        }
        if (churn && t >= next_churn) {
            next_churn = t + 2000000;
            const std::size_t victim = random() % pool.size();
            const bool polite = churned % 2 == 0;
            pool[victim]->leave(polite);
            if (!polite) ++killed;
            ++churned;
            pool[victim] = make_client(pool[victim]->index);
            pool[victim]->counting = true;
            if (garbage && (noise.link->gone || !noise.link->peer)) {
                noise.link = std::make_unique<load_client>();
                noise.link->connect(host.c_str(), static_cast<uint16_t>(port), t);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    double rate_sum = 0.0, kbit_sum = 0.0;
    int in_play = 0, watching = 0;
    for (const auto& c : pool) {
        const double rate = c->snapshots / seconds;
        const double kbit = c->bytes * 8.0 / 1000.0 / seconds;
        rate_sum += rate;
        kbit_sum += kbit;
        in_play += c->in_play;
        watching += c->spectating;
        if (!quiet)
            std::printf("client %2d %-7s join %6.1f ms  %5.1f snapshots/s  %8.0f B/s  %6.0f B/snapshot  %7.1f kbit/s%s\n",
                        c->index, c->name.c_str(), (c->joined_us - c->connect_start_us) / 1000.0, rate,
                        c->bytes / seconds, c->snapshots ? double(c->snapshot_bytes) / c->snapshots : 0.0, kbit,
                        c->in_play ? "  in play" : c->spectating ? "  watching" : "");
    }
    const load_client& last = *pool.back();
    std::printf("%d clients (%d in play, %d watching): mean %.1f snapshots/s, %.1f kbit/s per client; "
                "join time of the last to join %.1f ms\n",
                clients, in_play, watching, rate_sum / clients, kbit_sum / clients,
                (last.joined_us - last.connect_start_us) / 1000.0);
    if (churn) std::printf("churn: %d left (%d vanished without a disconnect)\n", churned, killed);
    if (garbage) std::printf("garbage: %llu messages sent\n", static_cast<unsigned long long>(noise.sent));
    for (auto& c : pool) c->leave(true);
    enet_deinitialize();
    return 0;
}
