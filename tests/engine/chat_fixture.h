#pragma once
// A match with the default mod on the role under test, two participants
// ("ann" and "bob") and a fake clock, for the chat and the admin commands.
// On the server both are network clients and whatever the match announces
// stays in engine->outgoing for the test to read; in local play they are
// participants beside the local user and replies land in the chat stack.
// On the server a line arrives the way the session hands it over: as the
// bytes of a chat message fed to the server's message handler. The session
// entry that lists the whole world to a client is the real one, recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/constants.h"
#include "common/process_clock.h"
#include "network/network_messages_roster.h"
#include "network/network_packet.h"
#include "session/server_handlers.h"
#include "session/server_messages.h"
#include "session/session_peer.h"
#include "tests/support/headless_match.h"

namespace chat_test {

inline int32_t fake_now = 0;
inline int32_t fake_clock() { return fake_now; }

// The notice the default mod's script sends when a game starts.
inline const std::wstring DEFAULT_MOD_NEW_GAME = L"A new game begins: warm up!";

// Runs `work` with the console captured and returns what it printed.
inline std::string console_of(const std::function<void()>& work)
{
    testing::internal::CaptureStdout();
    work();
    return testing::internal::GetCapturedStdout();
}

// One call of the session's send_full_game_contents: for whom, and how
// many messages were queued before it.
struct listing_call {
    int32_t client_id = 0;
    std::size_t queued_before = 0;
};
inline std::vector<listing_call> listing_calls;
inline void record_listing(engine_instance* engine, client* to)
{
    listing_calls.push_back({to->id, engine->outgoing.messages.size()});
    queue_full_game_contents(*engine, *to);
}

// A server-to-client chat message read back from queued bytes.
struct sent_chat {
    chat_to_client_message message;
    int32_t target_client_id = 0;
};

inline std::vector<sent_chat> queued_chat(const engine_instance& engine)
{
    std::vector<sent_chat> found;
    for (const outgoing_queue::message& m : engine.outgoing.messages) {
        if (m.bytes.empty() || m.bytes[0] != NETWORK_MESSAGE_TYPE_CHAT_MESSAGE) continue;
        network_packet packet;
        packet.data = m.bytes;
        uint8_t id = 0;
        packet >> id;
        sent_chat s;
        EXPECT_TRUE(s.message.read(packet).usable);
        s.target_client_id = m.target_client_id;
        found.push_back(s);
    }
    return found;
}

inline std::size_t count_queued(const engine_instance& engine, uint8_t id, int32_t target_client_id)
{
    std::size_t n = 0;
    for (const outgoing_queue::message& m : engine.outgoing.messages)
        if (!m.bytes.empty() && m.bytes[0] == id && m.target_client_id == target_client_id) ++n;
    return n;
}

class chat_match {
public:
    headless_match m;
    engine_instance*& engine = m.engine;
    client* ann = nullptr;
    client* bob = nullptr;

    explicit chat_match(match_role role, const std::string& mod = "default") : m(role)
    {
        fake_now = 100000;
        set_process_clock(fake_clock);
        listing_calls.clear();
        console_of([&] { m.open_server_match(mod); });
        if (role.is_local()) {
            engine->local_client = engine->create_client();
            engine->local_client->is_local = true;
            engine->local_client->admin = true;
            ann = engine->create_client();
            bob = engine->create_client();
            ann->name = "ann";
            bob->name = "bob";
        } else {
            ann = m.add_remote_client("ann");
            bob = m.add_remote_client("bob");
        }
        engine->admin_password = "24680";
        m.app.sessions.send_full_game_contents = record_listing;
        forget();
    }
    chat_match(const chat_match&) = delete;
    chat_match& operator=(const chat_match&) = delete;

    ~chat_match()
    {
        console_of([&] { m.close(); });
        set_process_clock(nullptr);
    }

    bool server() const { return m.app.network_type.is_server(); }

    // A line as `who` sends it; returns the console output. On the server
    // the bytes of its chat message go through the message handler.
    std::string say(client* who, const std::wstring& line)
    {
        if (!server()) return console_of([&] { engine->handle_send_chat(who, line); });
        network_packet packet;
        chat_to_server_message{line}.write(packet);
        session_peer sender;
        sender.connection_id = who ? static_cast<uint32_t>(who->id) : 0;
        sender.participant = who;
        sender.arrival_ms = fake_now;
        server_dispatch_result result = server_dispatch_result::unknown;
        const std::string console = console_of([&] { result = server_dispatch(*engine, sender, packet); });
        EXPECT_EQ(result, server_dispatch_result::handled);
        return console;
    }

    // The notices since the last forget(), oldest first. On the server each
    // must be a broadcast notice (speaker 0, kind 0, to every client).
    std::vector<std::wstring> notices() const
    {
        std::vector<std::wstring> texts;
        if (server()) {
            for (const sent_chat& s : queued_chat(*engine)) {
                EXPECT_EQ(s.message.speaker_id, 0) << std::string(s.message.text.begin(), s.message.text.end());
                EXPECT_EQ(s.message.kind, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE);
                EXPECT_EQ(s.target_client_id, 0);
                texts.push_back(s.message.text);
            }
        } else {
            for (int i = engine->chat_stack_size - 1; i >= 0; --i)
                if (!engine->chat_lines[i].empty()) texts.push_back(engine->chat_lines[i]);
        }
        return texts;
    }

    // Empties the outgoing queue, the chat stack and the listing record.
    void forget()
    {
        engine->outgoing.clear();
        for (std::wstring& line : engine->chat_lines) line.clear();
        listing_calls.clear();
    }
};

inline std::string narrow(const std::wstring& w)
{
    return std::string(w.begin(), w.end());
}

}  // namespace chat_test
