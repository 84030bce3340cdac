// The script host through the real engine: loading, entry points and their
// order, missing functions, compiler and run-time errors, the fallbacks.

#include <angelscript.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>

#include <filesystem>

#include "script_fixture.h"
#include "objects/active_object.h"
#include "roster/statistic.h"
#include "roster/team.h"
#include "scripting/script_interface.h"

namespace {

// Expected texts are compared literally, so this must match the host's own rule line character for
// character.
const std::string RULE = "===============================";

// Builds the heading the host prints for a function run without an argument. The variants that
// take one print their kind in the heading, such as "Script Function (int): ", so the test for
// those spells its headings out.
std::string banner(const std::string& declaration)
{
    return RULE + "\nScript Function: " + declaration + "\n" + RULE + "\n";
}

// The host prints this directly after the heading. Searching for banner(d) + missing(d) as one
// string therefore also shows that no script output came between them.
std::string missing(const std::string& declaration)
{
    return "The script must have the function '" + declaration + "'. Please add it and try again.\n";
}

// These strings serve both as the declarations to look up and as parts of the expected console
// text, so their spelling and spacing must stay as the host and the mods use them.
const char* const ENTRY_POINTS[] = {
    "void _initialize()", "void _deinitialize()", "void _start_game()", "void _start_round()",
    "void _start_play()", "void _end_round()",    "void _end_game()",   "void _team_point()",
};

}  // namespace

// A plain TEST with its own engine: the host gets nothing but its game pointer, so the counts
// below reflect what this test registered and no mod or match state.
TEST(script_registration, every_declaration_registers)
{
    // A typo in any declaration, or a type used before it exists, makes its
    // registration fail; the host ignores results, so check them here.
    game_instance app;
    scripting_instance host;
    host.game = &app;
    AngelScript::asIScriptEngine* engine = AngelScript::asCreateScriptEngine(ANGELSCRIPT_VERSION);
    ASSERT_NE(engine, nullptr);
    // The string type has to exist before any interface declaration that names it is registered,
    // so the add-ons go first.
    AngelScript::RegisterStdString(engine);
    AngelScript::RegisterScriptMath(engine);
    testing::internal::CaptureStdout();
    // Set before registering, so that AngelScript's complaint about a bad declaration lands in the
    // captured text and is shown when the count below is not 0.
    engine->SetMessageCallback(asFUNCTION(scripting_instance::MessageCallback), nullptr, AngelScript::asCALL_CDECL);
    const int failures = register_script_interface(engine, &host);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failures, 0) << console;
    EXPECT_EQ(console, "");
    // The first number is the interface's share and the second is the string type. Registering
    // another object type means raising the 20; enumerations are counted separately in the next
    // check.
    EXPECT_EQ(engine->GetObjectTypeCount(), 20u + 1u);  // ours and the string add-on's
    EXPECT_EQ(engine->GetEnumCount(), 5u);
    // The checks since the null test are EXPECTs, which do not leave the function, so the engine
    // is released even when one of them fails.
    engine->ShutDownAndRelease();
}

// Covers the whole life of a mod: the load runs four entry points in a fixed order, and unloading
// runs _deinitialize.
TEST_F(script_match, entry_points_run_in_load_order)
{
    const std::string out = load("test_entry_order");
    const char* const order[] = {"Loading Script \"test_entry_order/mod.as\"...",
                                 "Executing Script data/mods/test_entry_order/mod.as...",
                                 "Script Run Complete...",
                                 "Calling Script Initialization...",
                                 "[initialize]",
                                 "Script Initilization Complete...",
                                 "[start_game]",
                                 "[start_round]",
                                 "[start_play]"};
    // Each search starts where the previous marker was found. A marker that appears only earlier
    // in the text gives npos and fails, while other output between two markers is allowed.
    std::size_t at = 0;
    for (const char* marker : order) {
        const std::size_t found = find_in(out, marker, at);
        ASSERT_NE(found, std::string::npos) << marker << " missing or out of order in:\n" << out;
        at = found;
    }
    // Heading and script output are searched as one string: the heading must be printed before the
    // function runs, with nothing in between.
    EXPECT_NE(out.find(banner("void _initialize()") + "[initialize]\n"), std::string::npos);

    testing::internal::CaptureStdout();
    engine->unload_mod();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[deinitialize]"), std::string::npos);
}

// The mod lacks _start_round. The load has to report that and still go on to _start_play.
TEST_F(script_match, missing_entry_point_is_reported_and_play_goes_on)
{
    const std::string out = load("test_missing_entry");
    EXPECT_NE(out.find(banner("void _start_round()") + missing("void _start_round()")), std::string::npos) << out;
    EXPECT_NE(out.find("[start_play]"), std::string::npos);
    testing::internal::CaptureStdout();
    // The return value tells a missing function from one that ran, and asking again after the load
    // has already reported it missing must give the same answer.
    EXPECT_FALSE(app.scripting->run_void_function("void _start_round()"));
    EXPECT_TRUE(app.scripting->run_void_function("void _start_play()"));
    testing::internal::GetCapturedStdout();
}

TEST_F(script_match, exception_is_reported_and_next_call_runs)
{
    const std::string out = load("test_exception");
    // The message must follow "[before]" at once, and "[after]" must be absent: the exception ends
    // the function at the failing statement, while the load continues to _start_play.
    EXPECT_NE(out.find("[before]\nAn exception 'Null pointer access' occurred. Please correct the code and try again.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("[after]"), std::string::npos);
    EXPECT_NE(out.find("[start_play]"), std::string::npos);
    // Run-time errors stay on the console.
    for (const std::wstring& line : engine->chat_lines) EXPECT_EQ(line.find(L"exception"), std::wstring::npos);
    // The host is still usable for the next call.
    EXPECT_NE(run("void _start_play()").find("[start_play]"), std::string::npos);
}

// The order begin, nested, end shows that a script calling into the engine has the other entry
// point run at once, and not queued until the caller returns.
TEST_F(script_match, nested_entry_point_runs_inside_the_calling_script)
{
    const std::string out = load("test_nested_play");
    const std::size_t begin = out.find("[initialize begin]");
    // The search starts at the outer function's first line and takes the first match. A load also
    // runs _start_play later on, so a call that was put off would be found after "[initialize
    // end]" and fail the last check.
    const std::size_t nested = out.find(banner("void _start_play()") + "[start_play]", begin);
    const std::size_t end = out.find("[initialize end]");
    ASSERT_NE(begin, std::string::npos) << out;
    ASSERT_NE(nested, std::string::npos) << out;
    ASSERT_NE(end, std::string::npos) << out;
    EXPECT_LT(begin, nested);
    EXPECT_LT(nested, end);
}

// Functions are looked up once per module and run on a kept context: a
// function that runs itself again (through the engine) still runs both
// times, and a newly built module is asked afresh.
TEST_F(script_match, a_kept_function_runs_nested_and_goes_with_its_module)
{
    // The mod's _start_play calls itself once through the engine. The expected trace is [in 1], a
    // second heading, [in 2], [out 2], [out 1]: the inner run finishes before the outer one
    // resumes with its own depth intact.
    const std::string out = load("test_recursive_call");
    const std::size_t in = out.find("[in 1]\n");
    ASSERT_NE(in, std::string::npos) << out;
    EXPECT_NE(out.find(banner("void _start_play()") + "[in 2]\n[out 2]\n[out 1]\n", in), std::string::npos) << out;
    // A fresh run starts at depth 1 again, so the nested run left the function usable.
    EXPECT_NE(run("void _start_play()").find("[in 1]\n"), std::string::npos);

    // The same host builds another mod: its own functions answer, and a
    // declaration found missing before is looked up again.
    testing::internal::CaptureStdout();
    // The first mod has no _start_round and the second does, so false followed by true shows that
    // a "missing" answer is not carried over to the next module.
    EXPECT_TRUE(app.scripting->load_script("data/mods/test_missing_entry/mod.as"));
    EXPECT_FALSE(app.scripting->run_void_function("void _start_round()"));
    EXPECT_TRUE(app.scripting->load_script("data/mods/test_recursive_call/mod.as"));
    EXPECT_TRUE(app.scripting->run_void_function("void _start_round()"));
    // Google Test allows one stdout capture at a time, so this one has to end before run() starts
    // its own.
    testing::internal::GetCapturedStdout();
    // The two mods print different text from the same declaration. A function kept from the
    // previous module would show up here as the wrong mod's output.
    EXPECT_EQ(run("void _start_play()").find("[start_play]"), std::string::npos);
    EXPECT_TRUE(app.scripting->load_script("data/mods/test_missing_entry/mod.as"));
    EXPECT_NE(run("void _start_play()").find("[start_play]"), std::string::npos);
}

// One error is reported in two forms: the console writes the position as (12, 5) after the
// relative path, the chat as (12:5). Both are the row and column in the mod file, so editing that
// file above the error moves them.
TEST_F(script_match, compile_error_position_in_chat_and_console)
{
    const std::string out = load("test_compile_error");
    const std::string section = "data/mods/test_compile_error/mod.as";
    EXPECT_NE(out.find(section + " (12, 5) : ERR  : "), std::string::npos) << out;
    EXPECT_NE(out.find("Please correct the errors in the script and try again.\n"), std::string::npos);
    EXPECT_EQ(out.find("Script Run Complete..."), std::string::npos);

    // Any chat line may hold the message, and matching the tail of the path leaves the part before
    // "data" free to differ between machines.
    bool in_chat = false;
    for (const std::wstring& line : engine->chat_lines)
        // The builder names the section by its absolute path.
        if (line.find(L"data/mods/test_compile_error/mod.as (12:5) : ERR  : ") != std::wstring::npos) in_chat = true;
    EXPECT_TRUE(in_chat);

    // The module has no functions: every entry point counts as missing.
    EXPECT_NE(out.find(missing("void _initialize()")), std::string::npos);
}

TEST_F(script_match, missing_mod_falls_back_to_default_mod)
{
    // The console goes on naming the requested mod although the default one was built in its
    // place, so the two teams are what shows that the fallback took effect.
    const std::string out = load("test_no_such_mod");
    EXPECT_NE(out.find("Executing Script data/mods/test_no_such_mod/mod.as...\nScript Run Complete..."),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Mod not found"), std::string::npos);
    EXPECT_EQ(engine->teams.size(), 2u);  // the default mod's
}

TEST_F(script_match, default_mod_compiles_cleanly_and_defines_the_match)
{
    const std::string out = load("default");
    EXPECT_EQ(out.find(" : ERR  : "), std::string::npos) << out;
    EXPECT_EQ(out.find(" : WARN : "), std::string::npos) << out;
    // The load itself runs _initialize, _start_game, _start_round and _start_play. The other four
    // are called by hand below, so that all eight are known to exist.
    for (const char* declaration : ENTRY_POINTS) EXPECT_EQ(out.find(missing(declaration)), std::string::npos);
    EXPECT_EQ(run("void _deinitialize()").find("The script must have"), std::string::npos);
    EXPECT_EQ(run("void _end_round()").find("The script must have"), std::string::npos);
    EXPECT_EQ(run("void _end_game()").find("The script must have"), std::string::npos);
    EXPECT_EQ(run("void _team_point()").find("The script must have"), std::string::npos);

    // Checked after _deinitialize and the end-of-game functions have run, so these also have to
    // leave the teams in place.
    ASSERT_EQ(engine->teams.size(), 2u);
    for (team* t : engine->teams) {
        EXPECT_NE(t->color_stick, nullptr);
        EXPECT_NE(t->color_shirt, nullptr);
        EXPECT_NE(t->color_pants, nullptr);
        EXPECT_NE(t->color_gloves, nullptr);
        EXPECT_NE(t->color_hat, nullptr);
        EXPECT_NE(t->color_net, nullptr);
    }
    EXPECT_FALSE(engine->positions.empty());
    // Looked up by abbreviation and not by index, so the mod may define its statistics in any
    // order.
    bool goals = false, assists = false;
    for (statistic* s : engine->statistics) {
        goals = goals || s->abbreviation == L"G";
        assists = assists || s->abbreviation == L"A";
    }
    EXPECT_TRUE(goals);
    EXPECT_TRUE(assists);
    EXPECT_NE(engine->map_width, 100.0f);
}

TEST_F(script_match, without_mod_and_default_mod_every_entry_point_is_missing)
{
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "korvane_no_mods";
    std::filesystem::create_directories(empty);
    // Mod paths are relative to the working directory, so moving to a folder without a data
    // directory hides the requested mod and the default mod together.
    std::filesystem::current_path(empty);
    const std::string out = load("test_no_such_mod");
    testing::internal::CaptureStdout();
    for (const char* declaration : ENTRY_POINTS) app.scripting->run_void_function(declaration);
    const std::string calls = testing::internal::GetCapturedStdout();
    // Restored before the checks, so that the teardown and later tests find their data again. The
    // calls above stay inside the empty folder.
    std::filesystem::current_path(here);

    EXPECT_NE(out.find("Mod not found and default mod not found\nScript Run Complete..."), std::string::npos) << out;
    for (const char* declaration : ENTRY_POINTS)
        EXPECT_NE(calls.find(banner(declaration) + missing(declaration)), std::string::npos) << declaration;
}

// What a failed load tells the user: the file that failed, or the files
// looked for and where; nothing when the mod built.
TEST_F(script_match, a_failed_load_says_what_is_missing_and_where)
{
    const std::filesystem::path here = std::filesystem::current_path();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "korvane_no_mods";
    std::filesystem::create_directories(empty);
    // `said` is the expected start of load_problem, empty when the load should leave no problem.
    // `elsewhere` runs the case from the empty folder, where even the default mod cannot be found.
    const struct {
        const char* path;
        bool elsewhere;
        const char* said;
    } cases[] = {
        {"data/mods/test_entry_order/mod.as", false, ""},
        {"data/mods/test_no_such_mod/mod.as", false, ""},  // the default mod stands in
        {"data/mods/test_compile_error/mod.as", false,
         "data/mods/test_compile_error/mod.as has errors (listed in the chat and on the console)"},
        {"data/mods/test_no_such_mod/mod.as", true,
         "found neither data/mods/test_no_such_mod/mod.as nor data/mods/default/mod.as (looked in "},
    };
    for (const auto& c : cases) {
        if (c.elsewhere) std::filesystem::current_path(empty);
        testing::internal::CaptureStdout();
        app.scripting->load_script(c.path);
        testing::internal::GetCapturedStdout();
        std::filesystem::current_path(here);
        // Searching for an empty string succeeds at position 0 in any text, so the cases without a
        // problem compare the whole value. The others require the message to begin with `said`.
        if (*c.said == '\0')
            EXPECT_EQ(app.scripting->load_problem, "") << c.path;
        else
            EXPECT_EQ(app.scripting->load_problem.find(c.said), 0u) << c.path << ": " << app.scripting->load_problem;
    }
    // Reads the message left by the last case, which has to stay the one run from the empty
    // folder. The table stops at "(looked in " because the temporary path differs between
    // machines.
    EXPECT_NE(app.scripting->load_problem.find(empty.string()), std::string::npos) << app.scripting->load_problem;
}

// This host has a game but was never opened. Both calls must return false without crashing, and
// the mod path is one that other tests load, so the refusal comes from the host's state.
TEST_F(script_match, uninitialised_host_is_inert)
{
    scripting_instance idle;
    idle.game = &app;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(idle.run_void_function("void _initialize()"));
    EXPECT_FALSE(idle.load_script("data/mods/test_entry_order/mod.as"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(missing("void _initialize()")), std::string::npos);
}

TEST_F(script_match, argument_variants_pass_their_argument)
{
    load("test_full_interface");
    // Starting play cleared the mod's objects; this one stays.
    active_object* crate = engine->create_active_cube(0, 0, 0, 1, 1, 1, 1);
    testing::internal::CaptureStdout();
    // Each variant names its argument's kind in the heading, and the script echoes the value: a
    // negative number, a string, and the id of an object passed by reference.
    EXPECT_TRUE(app.scripting->run_void_function_int("void use_int(int value)", -42));
    EXPECT_TRUE(app.scripting->run_void_function_string("void use_string(string value)", "puck"));
    EXPECT_TRUE(app.scripting->run_void_function_active_object("void use_active_object(active_object &this_active_object)",
                                                               *crate));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(RULE + "\nScript Function (int): void use_int(int value)\n" + RULE + "\nint -42\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Script Function (string): void use_string(string value)\n" + RULE + "\nstring puck\n"),
              std::string::npos);
    EXPECT_NE(out.find("Script Function (active_object): void use_active_object(active_object &this_active_object)\n" +
                       RULE + "\nactive object " + std::to_string(crate->id) + "\n"),
              std::string::npos);
}
