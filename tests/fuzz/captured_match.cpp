/*
 * Plays a server match by hand: client messages are serialized, passed to server_dispatch and kept
 * as bytes, while replies are drained from the engine's outgoing queue. Each drain empties that
 * queue, so the order of sends and drains decides which vector a reply lands in. Time is a counter
 * in this file that moves only when the play loop advances it.
 */
#include "tests/fuzz/captured_match.h"

#include "common/constants.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "roster/client.h"
#include "roster/position.h"
#include "roster/team.h"
#include "session/server_handlers.h"
#include "session/server_messages.h"
#include "session/server_session.h"
#include "tests/support/headless_match.h"
#include "tests/support/scripted_input.h"

namespace {

int32_t capture_now = 0;
int32_t capture_clock() { return capture_now; }

template <typename Message>
message_bytes bytes_of(const Message& message)
{
    network_packet packet;
    message.write(packet);
    return packet.data;
}

// Applies one message from `from` and returns its bytes.
message_bytes send(engine_instance& engine, session_peer& from, const message_bytes& bytes)
{
    network_packet packet;
    packet.append(bytes.data(), static_cast<unsigned int>(bytes.size()));
    server_dispatch(engine, from, packet);
    return bytes;
}

// What the server queued for `receiver` (or everyone), oldest first; the
// queue is emptied.
std::vector<message_bytes> taken_for(engine_instance& engine, const client* receiver)
{
    std::vector<message_bytes> out;
    // Messages aimed at another client are dropped here for good; a null receiver gets only those
    // with target 0.
    for (const outgoing_queue::message& m : engine.outgoing.take())
        if (m.target_client_id == 0 || (receiver && m.target_client_id == receiver->id)) out.push_back(m.bytes);
    return out;
}

}  // namespace

// Appends to the vectors without clearing them, so a second call on the same object would mix two
// recordings.
void captured_match::record(int play_seconds)
{
    capture_now = 1000000;
    set_process_clock(capture_clock);
    {
        headless_match m;
        m.open_server_match("default");
        engine_instance& e = *m.engine;
        e.process_interval = 8.0f;
        // Both timestamps start at the faked time, so elapsed time is counted from here.
        e.last_process_time = capture_now;
        e.clock_tick_time = capture_now;
        e.outgoing.clear();
        const int32_t build = m.app.build;

        session_peer ann, ben;
        ann.connection_id = 1;
        ben.connection_id = 2;
        first_join.push_back(send(e, ann, bytes_of(supply_identification_message{build, "Ann", 1})));
        first_join.push_back(send(e, ann, bytes_of(request_enter_gameplay_message{e.teams[0]->id, e.positions[0]->id})));
        // Drops what Ann's join queued; its broadcasts would otherwise turn up in second_join.
        e.outgoing.clear();

        second_joined.push_back(send(e, ben, bytes_of(supply_identification_message{build, "Ben", -1})));
        // Drained before the chat line is sent, to keep the join apart from the later answers.
        second_join = taken_for(e, ben.participant);
        second_joined.push_back(send(e, ben, bytes_of(chat_to_server_message{L"hello all"})));
        const int32_t other_team = e.teams.size() > 1 ? e.teams[1]->id : e.teams[0]->id;
        second_joined.push_back(send(e, ben, bytes_of(request_enter_gameplay_message{other_team, e.positions[0]->id})));
        second_joined.push_back(send(e, ben, bytes_of(request_leave_gameplay_message{})));
        second_answered = taken_for(e, ben.participant);

        // Play: one input message and one simulation step every 8 ms; the
        // clock and the snapshot at the tick rate, as the session sends them.
        server_session updates(&e);
        scripted_input script;
        // 125 steps of 8 ms make a second: 60 gives 7500 steps, and 0 records the joins alone.
        const int steps = play_seconds * 125;
        for (int step = 0; step < steps; ++step) {
            capture_now += 8;
            play_input.push_back(send(e, ann, bytes_of(script.changes(scripted_input::at(step)))));
            e.loop_processing();
            e.loop_game_actions();
            const int32_t before = e.update_counter;
            updates.server_send_update();
            // A changed update_counter marks a tick; the snapshot is queued before the drain so it
            // falls in the same step's entry.
            if (e.update_counter != before) e.outgoing.push_message(match_snapshot(e, capture_now));
            // Pushed even when empty, which keeps play_output and play_input aligned by index.
            play_output.push_back(taken_for(e, ben.participant));
        }
        m.close();
    }
    // The match is already destroyed at the brace above, so it never sees the clock change.
    set_process_clock(nullptr);
}

std::size_t captured_match::mid_join_length() const
{
    for (std::size_t i = 0; i < second_join.size(); ++i) {
        // The first byte is the message id; an empty message counts as 0.
        const uint8_t id = second_join[i].empty() ? 0 : second_join[i][0];
        if (id == NETWORK_MESSAGE_TYPE_NET_LISTING || id == NETWORK_MESSAGE_TYPE_ACTIVE_OBJECT_LISTING ||
            id == NETWORK_MESSAGE_TYPE_ENVIRONMENT_OBJECT_LISTING || id == NETWORK_MESSAGE_TYPE_GAME_OBJECT_LISTING)
            return i;
    }
    // With no listing found, the whole join counts as the first part.
    return second_join.size();
}
