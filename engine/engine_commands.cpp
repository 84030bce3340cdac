// Admin commands: the "/" lines of the chat, handled where the match is
// decided (local play and the server; a client's commands reach the server
// as chat). Commands and variable names are compared exactly. Every reply is
// a notice to everyone that starts with the issuing client's name.

#include <climits>
#include <cstdio>
#include <cwctype>
#include <vector>

#include "app/game_instance.h"
#include "common/asset_path.h"
#include "common/constants.h"
#include "common/helpers.h"
#include "common/process_clock.h"
#include "engine/engine_instance.h"
#include "network/network_messages_join.h"
#include "roster/client.h"

namespace {

using words_t = std::vector<std::wstring>;

words_t split_words(const std::wstring& text)
{
    words_t words;
    std::wstring word;
    for (wchar_t ch : text) {
        if (std::iswspace(static_cast<wint_t>(ch))) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(ch);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// A whole word of decimal digits with an optional sign, inside int32.
bool parse_int32(const std::wstring& word, int32_t& out)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == L'-' || word[i] == L'+')) negative = word[i++] == L'-';
    if (i == word.size()) return false;
    int64_t value = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < L'0' || word[i] > L'9') return false;
        value = value * 10 + (word[i] - L'0');
        if (value > int64_t{INT32_MAX} + 1) return false;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// The mod name as it is looked up: every character cut to its low 8 bits.
std::string cut_to_bytes(const std::wstring& word)
{
    std::string bytes;
    for (wchar_t ch : word) bytes.push_back(static_cast<char>(static_cast<unsigned>(ch) & 0xFFu));
    return bytes;
}

// Back to one wide character per byte, for the replies that quote the name.
std::wstring widen_bytes(const std::string& bytes)
{
    std::wstring wide;
    for (unsigned char b : bytes) wide.push_back(static_cast<wchar_t>(b));
    return wide;
}

std::wstring quoted(const std::string& name)
{
    return L"\"" + widen_bytes(name) + L"\"";
}

// Whether a typed password is the secret. Every typed character is compared,
// whatever the ones before it gave, so the time taken says nothing about how
// much of a guess was right. `secret` is not empty.
bool same_secret(const std::wstring& typed, const std::wstring& secret)
{
    unsigned differ = typed.size() != secret.size() ? 1u : 0u;
    for (std::size_t i = 0; i < typed.size(); ++i)
        differ |= static_cast<unsigned>(typed[i]) ^ static_cast<unsigned>(secret[i % secret.size()]);
    return differ == 0;
}

struct command_call {
    engine_instance& engine;
    client& issuer;
    const words_t& words;

    void reply(const std::wstring& suffix) const
    {
        engine.server_send_notice(wide_std_string(issuer.name) + suffix);
    }
};

void command_admin(const command_call& call)
{
    if (call.words.size() < 2) return;
    engine_instance& engine = call.engine;
    client& c = call.issuer;
    // No password configured: nobody becomes an admin, whatever is typed.
    if (engine.admin_password.empty()) {
        call.reply(L" - Invalid Password");
        return;
    }
    const std::string source = c.address.empty() ? "client " + std::to_string(c.id) : c.address;
    const int32_t now = process_time_ms();
    if (engine.admin_guard.locked(source, now)) {
        std::printf("Refused admin login of %s (%s): too many wrong passwords\n", c.name.c_str(),
                    c.address.empty() ? "no address" : c.address.c_str());
        call.reply(L" - Invalid Password");
        return;
    }
    if (same_secret(call.words[1], wide_std_string(engine.admin_password))) {
        c.admin = true;
        engine.admin_guard.succeeded(source);
        call.reply(L" Admin");
    } else {
        engine.admin_guard.failed(source, now);
        call.reply(L" - Invalid Password");
    }
}

void command_faceoff(const command_call& call)
{
    call.engine.game_state = GAME_STATE_FACEOFF;
    call.engine.game_pause_time = 5;
    call.reply(L" - Initiated Faceoff");
}

void command_pause(const command_call& call)
{
    call.engine.game_state = GAME_STATE_COMPLETE_PAUSE;
    call.reply(L" - Paused Game");
}

void command_resume(const command_call& call)
{
    call.engine.game_state = GAME_STATE_NONE;
    call.engine.game_pause_time = 0;
    call.reply(L" - Resumed Game");
}

void command_reset(const command_call& call)
{
    call.engine.start_game();
    call.reply(L" - Reset Game");
}

void command_reload_mod(const command_call& call)
{
    call.reply(L" - Reload Mod");
    call.engine.change_mod(call.engine.mod);
}

void command_load_mod(const command_call& call)
{
    if (call.words.size() < 2) {
        call.reply(L" - Load Mod Error: Enter mod name");
        return;
    }
    const std::string name = cut_to_bytes(call.words[1]);
    // Only a plain folder right under data/mods/ counts: a name typed in the
    // chat must not reach any other file.
    const std::string script = mod_script_path(name);
    if (script.empty() || !file_exists(script)) {
        call.reply(L" - Load Mod Error: " + quoted(name) + L" doesn't exist.");
        return;
    }
    call.reply(L" - Loading Mod " + quoted(name) + L"...");
    call.engine.change_mod(name);
}

void command_set(const command_call& call)
{
    if (call.words.size() < 3) return;
    engine_instance& engine = call.engine;
    const std::wstring& variable = call.words[1];
    int32_t n = 0;
    // A word that is no int32 leaves the value as it was.
    const bool number = parse_int32(call.words[2], n);
    if (variable == L"period") {
        call.reply(L" - Set Period");
        if (number) engine.game_round = n;
    } else if (variable == L"clock") {
        call.reply(L" - Set Clock");
        if (number) engine.game_clock = n;
    } else if (variable == L"tick_rate") {
        if (!engine.game->network_type.is_server()) return;
        // The rate travels as one byte and the server divides by it.
        if (!number || (n & 0xFF) == 0) {
            call.reply(L" - Invalid Number");
            return;
        }
        engine.tick_rate = static_cast<uint8_t>(n & 0xFF);
        engine.server_broadcast(server_tick_rate_message{engine.tick_rate});
        call.reply(L" - Set Tick Rate to " + std::to_wstring(engine.tick_rate));
    } else {
        call.reply(L" - Unknown Variable for Set [" + call.words[0] + L" " + variable + L"]");
    }
}

void command_collisions(const command_call& call)
{
    if (call.words.size() < 2) return;
    engine_instance& engine = call.engine;
    const std::wstring& kind = call.words[1];
    if (kind == L"tool_player") {
        engine.tool_player_collisions = !engine.tool_player_collisions;
        call.reply(engine.tool_player_collisions ? L" - Set Tool / Player Collisions ON"
                                                 : L" - Set Tool / Player Collisions OFF");
    } else if (kind == L"active_object_player") {
        engine.active_object_player_collisions = !engine.active_object_player_collisions;
        call.reply(engine.active_object_player_collisions ? L" - Set Active Object / Player Collisions ON"
                                                          : L" - Set Active Object / Player Collisions OFF");
    } else {
        call.reply(L" - Unknown Collision Type (" + kind + L")");
    }
}

struct command_row {
    const wchar_t* name;
    bool needs_admin;
    void (*run)(const command_call& call);
};

const command_row COMMANDS[] = {
    {L"admin", false, command_admin},
    {L"faceoff", true, command_faceoff},
    {L"pause", true, command_pause},
    {L"resume", true, command_resume},
    {L"reset", true, command_reset},
    {L"reload_mod", true, command_reload_mod},
    {L"load_mod", true, command_load_mod},
    {L"set", true, command_set},
    {L"collisions", true, command_collisions},
};

}  // namespace

void engine_instance::handle_command(client* c, const std::wstring& text)
{
    if (!c || !game->network_type.simulates()) return;
    const words_t words = split_words(text);
    if (words.empty()) return;
    const command_call call{*this, *c, words};
    for (const command_row& row : COMMANDS) {
        if (words[0] != row.name) continue;
        if (row.needs_admin && !c->admin) {
            call.reply(L" - Access Denied [" + words[0] + L"]");
            return;
        }
        row.run(call);
        return;
    }
    call.reply(L" - Unknown Command [" + words[0] + L"]");
}

void engine_instance::change_mod(const std::string& name)
{
    unload_mod();
    mod = name;
    // A script that does not build leaves an empty match that still runs;
    // the admin keeps the rights to load another mod or reload this one
    // once its file is mended.
    load_mod();

    // Every network client drops the world it mirrors, then gets the new
    // one: 65 is queued ahead of every listing, after everything the reload
    // itself announced.
    if (!game->network_type.is_server()) return;
    server_send_clear_mod();
    for (client* c : remote_clients) server_send_full_game_contents(c);
}
