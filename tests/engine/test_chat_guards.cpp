// What keeps the chat and the admin commands safe on a server: the admin
// password cannot be guessed quickly or read back, a flood of lines is cut,
// and a mod that does not build never leaves the match without a mod.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "engine/engine_instance.h"
#include "roster/client.h"

using namespace chat_test;
namespace fs = std::filesystem;

namespace {

// A mod folder of the test's own under data/mods/, removed afterwards.
class scratch_mod {
public:
    fs::path folder;
    explicit scratch_mod(const std::string& name) : folder(fs::path("data/mods") / name)
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~scratch_mod() { fs::remove_all(folder); }
    void write_script(const std::string& text) const { std::ofstream(folder / "mod.as") << text; }
};

TEST(admin_login, three_wrong_passwords_lock_the_address_out_for_60_seconds)
{
    chat_match match(match_role::server);
    match.ann->address = "10.0.0.5";
    match.bob->address = "10.0.0.6";
    std::string console;
    const int32_t start = fake_now;
    for (const wchar_t* guess : {L"/admin 11111", L"/admin 22222", L"/admin 33333"}) {
        console += match.say(match.ann, guess);
        ++fake_now;
    }
    const int32_t locked_at = fake_now - 1;
    EXPECT_EQ(console.find("Refused"), std::string::npos) << "a wrong password alone prints nothing";

    // Within the minute even the right password is refused, unchecked, with
    // the usual reply and one console line naming the client and address.
    match.forget();
    fake_now = start + 30000;
    const std::string refused = match.say(match.ann, L"/admin 24680");
    EXPECT_FALSE(match.ann->admin);
    EXPECT_EQ(match.notices(), std::vector<std::wstring>{L"ann - Invalid Password"});
    EXPECT_EQ(refused, "Refused admin login of ann (10.0.0.5): too many wrong passwords\n");

    // Reconnecting as someone else from the same address changes nothing.
    client* again = match.m.add_remote_client("ann2");
    again->address = "10.0.0.5";
    console += match.say(again, L"/admin 24680");
    EXPECT_FALSE(again->admin);
    // Another address was never locked.
    match.say(match.bob, L"/admin 24680");
    EXPECT_TRUE(match.bob->admin);

    fake_now = locked_at + 59999;
    console += match.say(match.ann, L"/admin 24680");
    EXPECT_FALSE(match.ann->admin);
    fake_now = locked_at + 60000;
    match.forget();
    console += match.say(match.ann, L"/admin 24680");
    EXPECT_TRUE(match.ann->admin);
    EXPECT_EQ(match.notices(), std::vector<std::wstring>{L"ann Admin"});

    // The password itself never reaches the console.
    EXPECT_EQ((console + refused).find("24680"), std::string::npos);
}

TEST(admin_login, participants_without_an_address_are_counted_one_by_one)
{
    chat_match match(match_role::local);
    for (const wchar_t* guess : {L"/admin 1", L"/admin 2", L"/admin 3"}) match.say(match.ann, guess);
    const std::string refused = match.say(match.ann, L"/admin 24680");
    EXPECT_FALSE(match.ann->admin);
    EXPECT_EQ(refused, "Refused admin login of ann (no address): too many wrong passwords\n");
    match.say(match.bob, L"/admin 24680");
    EXPECT_TRUE(match.bob->admin);
}

TEST(admin_login, an_empty_password_setting_turns_the_command_off)
{
    chat_match match(match_role::server);
    match.engine->admin_password.clear();
    for (const wchar_t* line : {L"/admin 24680", L"/admin \"\"", L"/admin anything"}) {
        SCOPED_TRACE(narrow(line));
        match.forget();
        match.say(match.ann, line);
        EXPECT_EQ(match.notices(), std::vector<std::wstring>{L"ann - Invalid Password"});
        EXPECT_FALSE(match.ann->admin);
    }
    EXPECT_TRUE(match.engine->admin_guard.records.empty()) << "nothing was checked, nothing counted";
}

TEST(chat_flood, lines_past_ten_a_second_are_dropped_with_one_notice_to_the_sender)
{
    chat_match match(match_role::server);
    for (int i = 0; i < 10; ++i) match.say(match.ann, L"line " + std::to_wstring(i));
    match.say(match.ann, L"/admin 24680");  // dropped unread: a flood guesses no faster
    match.say(match.ann, L"one more");
    match.say(match.bob, L"bob speaks");  // everyone else talks on

    std::vector<std::wstring> broadcast;
    std::vector<sent_chat> to_ann;
    for (const sent_chat& s : queued_chat(*match.engine)) {
        if (s.target_client_id == 0)
            broadcast.push_back(s.message.text);
        else
            to_ann.push_back(s);
    }
    ASSERT_EQ(broadcast.size(), 11u);
    EXPECT_EQ(broadcast[9], L"line 9");
    EXPECT_EQ(broadcast[10], L"bob speaks");
    EXPECT_FALSE(match.ann->admin);
    ASSERT_EQ(to_ann.size(), 1u);
    EXPECT_EQ(to_ann[0].target_client_id, match.ann->id);
    EXPECT_EQ(to_ann[0].message.speaker_id, 0);
    EXPECT_EQ(to_ann[0].message.kind, NETWORK_MESSAGE_CHAT_MESSAGE_TYPE_NOTICE);
    EXPECT_EQ(to_ann[0].message.text, L"ann - Too Many Chat Lines, Some Were Dropped");

    // A second later the oldest lines have aged out.
    match.forget();
    fake_now += 1000;
    match.say(match.ann, L"/admin 24680");
    EXPECT_TRUE(match.ann->admin);
}

TEST(chat_flood, ten_lines_a_second_forever_are_all_let_through)
{
    chat_match match(match_role::server);
    for (int i = 0; i < 60; ++i) {
        match.say(match.ann, L"steady");
        fake_now += 100;
    }
    EXPECT_EQ(queued_chat(*match.engine).size(), 60u);
}

TEST(mod_commands, a_folder_without_a_script_keeps_the_running_mod)
{
    chat_match match(match_role::server);
    scratch_mod empty("chat_test_no_script");
    const std::size_t teams = match.engine->teams.size();
    match.ann->admin = true;
    match.say(match.ann, L"/load_mod chat_test_no_script");
    EXPECT_EQ(match.notices(),
              std::vector<std::wstring>{L"ann - Load Mod Error: \"chat_test_no_script\" doesn't exist."});
    EXPECT_EQ(match.engine->mod, "default");
    EXPECT_EQ(match.engine->teams.size(), teams);
    EXPECT_TRUE(listing_calls.empty());
}

// What the network clients must be sent after a mod change: 65 to all, then
// to each the whole world of the mod that now runs, starting with its name.
void expect_world_resent(const chat_match& match)
{
    ASSERT_EQ(listing_calls.size(), 2u);
    EXPECT_EQ(count_queued(*match.engine, NETWORK_MESSAGE_TYPE_SERVER_CLEAR_MOD, 0), 1u);
    for (const client* peer : {match.ann, match.bob})
        EXPECT_EQ(count_queued(*match.engine, NETWORK_MESSAGE_TYPE_SERVER_MOD, peer->id), 1u) << peer->name;
}

// A script that does not build leaves an empty match that still runs, as at
// start-up, and the admin keeps a way back to a mod that works.
TEST(mod_commands, a_mod_that_does_not_compile_leaves_an_empty_match_and_a_way_back)
{
    chat_match match(match_role::server);
    match.ann->admin = true;
    const std::string console = match.say(match.ann, L"/load_mod test_compile_error");
    EXPECT_EQ(match.notices(), std::vector<std::wstring>{L"ann - Loading Mod \"test_compile_error\"..."});
    EXPECT_NE(console.find("Please correct the errors in the script and try again."), std::string::npos);
    EXPECT_EQ(match.engine->mod, "test_compile_error");
    EXPECT_TRUE(match.engine->teams.empty()) << "no script ran";
    expect_world_resent(match);
    console_of([&] {
        for (int i = 0; i < 300; ++i, fake_now += 10) match.engine->loop_processing();
    });
    EXPECT_EQ(match.engine->last_process_time, fake_now - 10) << "the empty match still steps";

    match.forget();
    match.say(match.ann, L"/load_mod default");
    EXPECT_EQ(match.notices(), (std::vector<std::wstring>{L"ann - Loading Mod \"default\"...", DEFAULT_MOD_NEW_GAME}));
    EXPECT_EQ(match.engine->mod, "default");
    EXPECT_FALSE(match.engine->teams.empty());
    EXPECT_TRUE(match.ann->admin) << "rights outlast the mod";
    expect_world_resent(match);
}

// The running mod's file was edited and broken: the reload leaves an empty
// match, and once the file is mended the next reload brings the mod back.
TEST(mod_commands, reloading_a_mod_broken_on_disk_works_again_once_it_is_mended)
{
    chat_match match(match_role::server);
    scratch_mod edited("chat_test_edited");
    const std::string good = "void _initialize() { _engine.create_team(); }\n";
    edited.write_script(good);
    match.ann->admin = true;
    match.say(match.ann, L"/load_mod chat_test_edited");
    ASSERT_EQ(match.engine->mod, "chat_test_edited");
    ASSERT_EQ(match.engine->teams.size(), 1u);

    edited.write_script("void _initialize( {\n");
    match.forget();
    match.say(match.ann, L"/reload_mod");
    EXPECT_EQ(match.notices(), std::vector<std::wstring>{L"ann - Reload Mod"});
    EXPECT_EQ(match.engine->mod, "chat_test_edited");
    EXPECT_TRUE(match.engine->teams.empty());
    expect_world_resent(match);

    edited.write_script(good);
    match.forget();
    match.say(match.ann, L"/reload_mod");
    EXPECT_EQ(match.engine->teams.size(), 1u);
    expect_world_resent(match);
}

}  // namespace
