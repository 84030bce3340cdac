// Chat lines and admin commands on the roles that decide them: every command
// of the table with its rights, word counts, reply and effect, in local play
// and on the server (where each reply must go to everyone as a notice from
// the server), and where a chat line ends up on each role.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "engine/engine_instance.h"
#include "roster/client.h"
#include "roster/team.h"

using namespace chat_test;

namespace {

// Runs one table of chat commands through both deciding roles and then checks single chat lines on
// each role. For every row a new match is opened, the row's rights and preparation are applied,
// "ann" sends the line, and the resulting notices and engine state are compared with the row. On
// the server the replies are read back from the queued bytes, and a change of mod must also queue
// a clear message followed by a full listing for each client. The remaining tests cover the
// configured password, who is named as speaker, and a client's lack of any say in commands.
struct command_case {
    const char* what;
    bool admin;                          // rights of "ann", who sends the line
    const wchar_t* line;
    // Notices in order: one starting with a blank is a reply to "ann";
    // any other is a notice of the mod's script.
    std::vector<std::wstring> replies;
    bool server_only = false;            // in local play: no reply, no change
    std::function<void(engine_instance&)> prepare = nullptr;
    // `done`: the command was carried out on this role.
    std::function<void(const engine_instance&, const client& ann, bool done)> check = nullptr;
};

// The table is built on the first call and shared by both roles. It stays const and its functions
// work only on the engine and client they are given, so one run cannot affect the other.
const std::vector<command_case>& command_table()
{
    // Rows that stop early have no preparation, no check and apply to both roles. A bad number is
    // treated in two ways: for clock and period, "3O" (with a letter O) or 2147483648, one past
    // the int32 maximum, still gets the usual reply but leaves the old value, while tick_rate
    // answers "Invalid Number". Blanks and tabs in a row count as one separator, so "/set
    // clock\t30" still has three words.
    static const std::vector<command_case> cases = {
        {"pause without rights", false, L"/pause", {L" - Access Denied [pause]"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_state, GAME_STATE_NONE); }},
        {"set without rights", false, L"/set clock 5", {L" - Access Denied [set]"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_NE(e.game_clock, 5); }},
        {"pause", true, L"/pause", {L" - Paused Game"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_state, GAME_STATE_COMPLETE_PAUSE); }},
        {"resume", true, L"/resume", {L" - Resumed Game"}, false,
         [](engine_instance& e) { e.game_state = GAME_STATE_COMPLETE_PAUSE, e.game_pause_time = 3; },
         [](const engine_instance& e, const client&, bool) {
             // Resuming has to clear the remaining pause time as well as the state; the
             // preparation sets it to 3 so that a leftover would show.
             EXPECT_EQ(e.game_state, GAME_STATE_NONE);
             EXPECT_EQ(e.game_pause_time, 0);
         }},
        {"faceoff", true, L"/faceoff", {L" - Initiated Faceoff"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) {
             // A faceoff sets its own state together with a pause time of 5, so both must change.
             EXPECT_EQ(e.game_state, GAME_STATE_FACEOFF);
             EXPECT_EQ(e.game_pause_time, 5);
         }},
        // The reply follows the new game's start.
        {"reset", true, L"/reset", {DEFAULT_MOD_NEW_GAME, L" - Reset Game"}, false,
         [](engine_instance& e) { e.game_state = GAME_STATE_COMPLETE_PAUSE, e.game_round = 3; },
         [](const engine_instance& e, const client&, bool) {
             // The match was paused in round 3 beforehand, so both values have to be put back by
             // the reset itself.
             EXPECT_EQ(e.game_state, GAME_STATE_NONE);
             EXPECT_EQ(e.game_round, 0);
         }},
        {"set period", true, L"/set period 3", {L" - Set Period"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_round, 3); }},
        {"set clock", true, L"/set  clock\t30", {L" - Set Clock"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_clock, 30); }},
        {"set clock, not a number", true, L"/set clock 3O", {L" - Set Clock"}, false,
         [](engine_instance& e) { e.game_clock = 17; },
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_clock, 17); }},
        {"set period, past int32", true, L"/set period 2147483648", {L" - Set Period"}, false,
         [](engine_instance& e) { e.game_round = 2; },
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_round, 2); }},
        {"set period, negative", true, L"/set period -2147483648", {L" - Set Period"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_round, INT32_MIN); }},
        {"set with two words", true, L"/set clock", {}, false, [](engine_instance& e) { e.game_clock = 17; },
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_clock, 17); }},
        {"set tick_rate", true, L"/set tick_rate 20", {L" - Set Tick Rate to 20"}, true, nullptr,
         [](const engine_instance& e, const client&, bool done) {
             // In local play the command is not carried out, so the rate stays at the 30 it starts
             // with.
             EXPECT_EQ(e.tick_rate, done ? 20 : 30);
             // Clients have to learn of a new rate, so one message goes to target 0, meaning all
             // of them. It is tied to the change: no new rate, no message.
             EXPECT_EQ(count_queued(e, NETWORK_MESSAGE_TYPE_SERVER_TICK_RATE, 0), done ? 1u : 0u);
         }},
        {"set tick_rate keeps the low 8 bits", true, L"/set tick_rate 300", {L" - Set Tick Rate to 44"}, true,
         nullptr, [](const engine_instance& e, const client&, bool done) { EXPECT_EQ(e.tick_rate, done ? 44 : 30); }},
        {"set tick_rate 256 (0 in 8 bits)", true, L"/set tick_rate 256", {L" - Invalid Number"}, true, nullptr,
         [](const engine_instance& e, const client&, bool) {
             // The number is cut to 8 bits before it is tested for zero. 300 becomes 300 - 256 =
             // 44 and is accepted, but 256 becomes 0 and is refused, so the rate can never be set
             // to zero this way.
             EXPECT_EQ(e.tick_rate, 30);
             EXPECT_EQ(count_queued(e, NETWORK_MESSAGE_TYPE_SERVER_TICK_RATE, 0), 0u);
         }},
        {"set tick_rate, not a number", true, L"/set tick_rate fast", {L" - Invalid Number"}, true, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.tick_rate, 30); }},
        {"set tick_rate, past int32", true, L"/set tick_rate 99999999999", {L" - Invalid Number"}, true, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.tick_rate, 30); }},
        {"set an unknown variable", true, L"/set gravity 1", {L" - Unknown Variable for Set [set gravity]"}},
        {"set is case-sensitive", true, L"/set Clock 5", {L" - Unknown Variable for Set [set Clock]"}},
        {"collisions tool_player on", true, L"/collisions tool_player", {L" - Set Tool / Player Collisions ON"},
         false, nullptr,
         [](const engine_instance& e, const client&, bool) {
             // The command takes no on or off word; it flips the switch, which starts off here.
             // The second check makes sure that the other switch isn't flipped along with it.
             EXPECT_TRUE(e.tool_player_collisions);
             EXPECT_FALSE(e.active_object_player_collisions);
         }},
        {"collisions tool_player off", true, L"/collisions tool_player", {L" - Set Tool / Player Collisions OFF"},
         false, [](engine_instance& e) { e.tool_player_collisions = e.active_object_player_collisions = true; },
         [](const engine_instance& e, const client&, bool) {
             // Both switches start on in this row, so a command that cleared both would be caught
             // by the second check.
             EXPECT_FALSE(e.tool_player_collisions);
             EXPECT_TRUE(e.active_object_player_collisions);
         }},
        {"collisions active_object_player leaves the other switch", true, L"/collisions active_object_player",
         {L" - Set Active Object / Player Collisions ON"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) {
             EXPECT_TRUE(e.active_object_player_collisions);
             EXPECT_FALSE(e.tool_player_collisions);
         }},
        {"collisions active_object_player off", true, L"/collisions active_object_player",
         {L" - Set Active Object / Player Collisions OFF"}, false,
         [](engine_instance& e) { e.active_object_player_collisions = true; },
         [](const engine_instance& e, const client&, bool) { EXPECT_FALSE(e.active_object_player_collisions); }},
        {"collisions of an unknown kind", true, L"/collisions puck_net", {L" - Unknown Collision Type (puck_net)"}},
        {"collisions alone", true, L"/collisions", {}},
        {"an unknown command", false, L"/dance now", {L" - Unknown Command [dance]"}},
        {"commands are case-sensitive", true, L"/Pause", {L" - Unknown Command [Pause]"}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.game_state, GAME_STATE_NONE); }},
        {"a slash alone", true, L"/", {}},
        {"only blanks", true, L"/   ", {}},
        {"admin without a password", false, L"/admin", {}, false, nullptr,
         [](const engine_instance&, const client& ann, bool) { EXPECT_FALSE(ann.admin); }},
        {"admin with a wrong password", false, L"/admin 13579", {L" - Invalid Password"}, false, nullptr,
         [](const engine_instance&, const client& ann, bool) { EXPECT_FALSE(ann.admin); }},
        {"admin with the start of the password", false, L"/admin 2468", {L" - Invalid Password"}, false, nullptr,
         [](const engine_instance&, const client& ann, bool) { EXPECT_FALSE(ann.admin); }},
        {"admin with the password and more", false, L"/admin 246800", {L" - Invalid Password"}, false, nullptr,
         [](const engine_instance&, const client& ann, bool) { EXPECT_FALSE(ann.admin); }},
        {"admin with the password", false, L"/admin 24680", {L" Admin"}, false, nullptr,
         [](const engine_instance&, const client& ann, bool) { EXPECT_TRUE(ann.admin); }},
        {"load_mod without a name", true, L"/load_mod", {L" - Load Mod Error: Enter mod name"}},
        {"load_mod of a missing mod", true, L"/load_mod nothing_here",
         {L" - Load Mod Error: \"nothing_here\" doesn't exist."}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.mod, "default"); }},
        {"load_mod of a path", true, L"/load_mod ../../etc", {L" - Load Mod Error: \"../../etc\" doesn't exist."},
         false, nullptr, [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.mod, "default"); }},
        {"load_mod of a hidden folder", true, L"/load_mod .git", {L" - Load Mod Error: \".git\" doesn't exist."}},
        // U+0174 keeps 0x74, a 't'.
        {"load_mod cuts each character to 8 bits", true, L"/load_mod \u0174est_entry_order",
         {L" - Loading Mod \"test_entry_order\"..."}, false, nullptr,
         [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.mod, "test_entry_order"); }},
        {"load_mod", true, L"/load_mod test_entry_order", {L" - Loading Mod \"test_entry_order\"..."}, false,
         nullptr,
         [](const engine_instance& e, const client&, bool) {
             // The row before gets here with a first letter that loses its high bits: U+0174 is
             // cut to 0x74, "t", so both spellings load the same mod.
             EXPECT_EQ(e.mod, "test_entry_order");
             EXPECT_TRUE(e.teams.empty()) << "that mod makes no team";
         }},
        {"load_mod without rights", false, L"/load_mod test_entry_order", {L" - Access Denied [load_mod]"}, false,
         nullptr, [](const engine_instance& e, const client&, bool) { EXPECT_EQ(e.mod, "default"); }},
        {"reload_mod", true, L"/reload_mod", {L" - Reload Mod", DEFAULT_MOD_NEW_GAME}, false,
         [](engine_instance& e) { e.game_state = GAME_STATE_COMPLETE_PAUSE; },
         [](const engine_instance& e, const client&, bool) {
             // The reply comes before the new game's notice here, the reverse of the reset row,
             // since the reply is sent before the mod is loaded again.
             EXPECT_EQ(e.mod, "default");
             EXPECT_FALSE(e.teams.empty());
             EXPECT_EQ(e.game_state, GAME_STATE_NONE) << "a new game started";
         }},
    };
    return cases;
}

// Picks the rows after which clients must receive a new world. The search text leaves out the
// first "t" so that it also matches the row spelled with U+0174, and the rights are tested because
// the same line from a user without them changes nothing. A new row that loads a mod successfully
// has to be recognised here, or the server run will fail on its listings.
bool expects_mod_change(const command_case& c)
{
    const std::wstring line = c.line;
    return c.admin && (line == L"/reload_mod" || line.find(L"est_entry_order") != std::wstring::npos);
}

void run_command_table(match_role role)
{
    for (const command_case& c : command_table()) {
        SCOPED_TRACE(c.what);
        // A new match for each row keeps state, rights and queued messages from carrying over, so
        // rows can be added or moved freely.
        chat_match match(role);
        match.ann->admin = c.admin;
        // Runs after the match has started, so the row's values aren't overwritten by the start of
        // the game, and before the line is sent.
        if (c.prepare) c.prepare(*match.engine);
        match.say(match.ann, c.line);

        const bool done = match.server() || !c.server_only;
        std::vector<std::wstring> expected;
        // Replies that start with a blank get the sender's name in front, so " - Paused Game" is
        // expected as "ann - Paused Game"; the script's own notice is compared as it stands. If
        // the command isn't carried out on this role, the list stays empty and no notice may
        // appear.
        if (done)
            for (const std::wstring& text : c.replies) expected.push_back(text[0] == L' ' ? L"ann" + text : text);
        // On the server, notices() also checks that each message has speaker 0, is of the notice
        // kind and goes to everyone.
        EXPECT_EQ(match.notices(), expected);
        if (c.check) c.check(*match.engine, *match.ann, done);

        // A mod change on the server: every network client drops its world
        // (one 65 to all) and then gets the whole new one, starting with the
        // mod's name.
        if (match.server() && expects_mod_change(c)) {
            // A failed ASSERT returns from this function, so the rows after it aren't run. That is
            // accepted here because the code below indexes the two recorded calls directly.
            ASSERT_EQ(listing_calls.size(), 2u);
            const auto& queued = match.engine->outgoing.messages;
            ASSERT_EQ(count_queued(*match.engine, NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD, 0), 1u);
            // The search has no end test of its own; it relies on the assertion above that exactly
            // one such message is in the queue.
            std::size_t clear_at = 0;
            while (queued[clear_at].bytes[0] != NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD) ++clear_at;
            // queued_before counts the messages already there when a listing began. If the clear
            // message sits at index 1, the first listing must have started with 2 queued, with
            // nothing in between.
            EXPECT_EQ(clear_at + 1, listing_calls[0].queued_before) << "65, then the listings";
            // Listings are expected in the order in which the clients joined.
            const client* peers[] = {match.ann, match.bob};
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(listing_calls[i].client_id, peers[i]->id);
                // The count before a listing is also the index of its first message. The bounds
                // check that follows catches a listing that queued nothing.
                const std::size_t mod_at = listing_calls[i].queued_before;
                ASSERT_LT(mod_at, queued.size());
                EXPECT_EQ(queued[mod_at].target_client_id, peers[i]->id);
                ASSERT_EQ(queued[mod_at].bytes[0], NETWORK_MESSAGE_TYPE_SERVER_MOD) << "the listing starts with the mod";
                network_packet packet;
                packet.data = queued[mod_at].bytes;
                uint8_t id = 0;
                server_mod_message listed;
                // The first byte is the message type and has to be taken off before the rest is
                // read as a mod message.
                packet >> id;
                listed.read(packet);
                EXPECT_EQ(listed.mod, match.engine->mod);
            }
        } else {
            // Covers local play as well as server rows that leave the mod alone: a refused or
            // failed load must not make clients drop their world.
            EXPECT_TRUE(listing_calls.empty());
        }
    }
}

TEST(chat_commands, every_command_in_local_play)
{
    run_command_table(match_role::local);
}

TEST(chat_commands, every_command_on_the_server_is_answered_to_everyone)
{
    run_command_table(match_role::server);
}

// The password in the settings is the one the command checks, in local play
// as on a server (where the console never shows it).
TEST(chat_commands, admin_checks_the_configured_password_on_both_deciding_roles)
{
    // Uses a plain headless match, because chat_match sets its own admin password and would hide
    // whether the configured one was taken over.
    for (match_role role : {match_role::local, match_role::server}) {
        SCOPED_TRACE(role.value);
        headless_match m(role);
        m.app.server_password = "31415";
        const std::string console = console_of([&] {
            // The engine is opened last, after the physics and scripting, and begin() then starts
            // the match. The whole start is captured so its output can be searched for the
            // password.
            m.open_physics();
            m.open_scripting();
            ASSERT_TRUE(m.open_engine()->begin());
        });
        EXPECT_EQ(console.find("31415"), std::string::npos);
        // Starting in local play already creates the local user, whereas a server has no
        // participant until one is added.
        client* who = role.is_local() ? m.engine->local_client : m.add_remote_client("ann");
        ASSERT_NE(who, nullptr);
        // The local user starts with rights, so without this the final check would pass even if
        // the command did nothing.
        who->admin = false;
        // Drops what the start and the join queued, so that the first chat message found below is
        // the reply to the command.
        m.engine->outgoing.clear();
        console_of([&] { m.engine->handle_send_chat(who, L"/admin 31415"); });
        EXPECT_TRUE(who->admin);
        // The local user hasn't been given a name here, so the reply carries the default one,
        // "Player".
        if (role.is_local()) EXPECT_EQ(m.engine->chat_lines[0], L"Player Admin");
        else EXPECT_EQ(queued_chat(*m.engine).at(0).message.text, L"ann Admin");
        console_of([&] { m.close(); });
    }
}

TEST(chat_lines, a_line_from_client_3_reaches_every_peer_as_speaker_3_kind_1)
{
    chat_match match(match_role::server);
    client* carl = match.m.add_remote_client("carl");
    // "ann" and "bob" already hold 1 and 2. The id is asserted because the speaker number checked
    // below depends on it.
    ASSERT_EQ(carl->id, 3);
    match.say(carl, L"nice save");
    const std::vector<sent_chat> sent = queued_chat(*match.engine);
    // Exactly one message is queued: a single broadcast serves all clients, with no separate copy
    // for the speaker.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target_client_id, 0) << "to every network client";
    EXPECT_EQ(sent[0].message.speaker_id, 3);
    EXPECT_EQ(sent[0].message.kind, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NORMAL);
    EXPECT_EQ(sent[0].message.text, L"nice save");
}

TEST(chat_lines, in_local_play_a_line_shows_under_the_speakers_name)
{
    chat_match match(match_role::local);
    match.engine->local_client->name = "Skater";
    // Returns true where the line is dealt with on the spot, as here and on the server; a client,
    // which can only pass it on, gets false.
    EXPECT_TRUE(match.engine->request_send_chat(L"hello"));
    match.say(nullptr, L"/pause");  // nobody: shown as it is, never a command
    EXPECT_EQ(match.notices(), (std::vector<std::wstring>{L"Skater: hello", L"/pause"}));
    EXPECT_EQ(match.engine->game_state, GAME_STATE_NONE);
    // The local user's commands need no login: the user is an admin.
    match.engine->request_send_chat(L"/pause");
    // The state was still none after the same text came from nobody, so the pause is due to the
    // local user's line alone.
    EXPECT_EQ(match.engine->game_state, GAME_STATE_COMPLETE_PAUSE);
    EXPECT_EQ(match.engine->chat_lines[0], L"Skater - Paused Game");
}

TEST(chat_lines, the_server_speaks_in_notices_and_a_client_sends_its_lines_to_the_server)
{
    {
        chat_match match(match_role::server);
        // A line typed on the server has no participant behind it, so it goes out as a notice
        // without a name in front. The script's narrow string takes the same way and arrives as
        // wide text.
        EXPECT_TRUE(match.engine->request_send_chat(L"restart in 5"));
        match.engine->server_send_notice(std::string("from a script"));
        EXPECT_EQ(match.notices(), (std::vector<std::wstring>{L"restart in 5", L"from a script"}));
    }
    headless_match m(match_role::client);
    engine_instance* engine = m.open_engine();
    client* me = engine->create_client();
    // The line is queued as typed, slash included, since only the server interprets commands.
    EXPECT_FALSE(engine->request_send_chat(L"/admin 24680"));
    ASSERT_EQ(engine->outgoing.messages.size(), 1u);
    network_packet packet;
    packet.data = engine->outgoing.messages[0].bytes;
    uint8_t id = 0;
    chat_to_server_message sent;
    packet >> id;
    EXPECT_TRUE(sent.read(packet).usable);
    EXPECT_EQ(id, NETWORK_MESSAGE_TYPE_CHAT_MESSAGE);
    EXPECT_EQ(sent.text, L"/admin 24680");
    // A client decides nothing: no command, no line of its own, no notice.
    engine->admin_password = "24680";
    // The password is now set and correct, so a refusal can only come from the role.
    // handle_command() is called as well, with the slash already removed, to show that it refuses
    // by itself and doesn't rely on handle_send_chat().
    engine->handle_send_chat(me, L"/admin 24680");
    engine->handle_command(me, L"admin 24680");
    engine->server_send_notice(std::wstring(L"ignored"));
    EXPECT_FALSE(me->admin);
    EXPECT_EQ(engine->chat_lines[0], L"");
    // Still the one message from the request above: none of the three calls queued anything.
    EXPECT_EQ(engine->outgoing.messages.size(), 1u);
}

}  // namespace
