// The one lookup of mod assets: which names are refused, and the order mod
// folder, shared folder, placeholder. Runs in the runnable tree (data/).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/asset_path.h"

namespace {

// Refusal goes by the form of the name, not by where it would end up: "a/../b.png" stays inside
// its folder and "sub\\x.png" has no parent step, yet both are refused. Two dots count only as a
// whole path part, so "a..b.png" passes.
TEST(asset_path, names_that_would_leave_the_data_folders_are_refused)
{
    using namespace std::string_literals;
    // The name is a std::string so that the last row keeps its zero byte: the s suffix stores all
    // 15 characters, while a const char* would end after "ok.png", which is an acceptable name.
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"puck.b3d", true},
        {"puck/puck_tap_1.ogg", true},
        {"a..b.png", true},  // dots inside a name are no parent folder
        {"..png", true},
        {"./ice.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"//server/share.png", false},
        {"..", false},
        {"../x.png", false},
        {"../../etc/passwd", false},
        {"textures/../../../x", false},
        {"a/..", false},
        {"a/../b.png", false},
        {"..\\x.png", false},
        {"sub\\x.png", false},
        {"C:x.png", false},
        {"C:/x.png", false},
        {"file:///etc/passwd", false},
        {"ok.png\0/../../x"s, false},  // what the file system would see differs from the check
    };
    for (const auto& c : cases) EXPECT_EQ(is_safe_asset_name(c.name), c.safe) << c.name;
}

// Stricter than the asset names above: no separator at all, and no leading dot, though a dot
// further in ("my.mod") is fine.
TEST(asset_path, mod_names_are_one_plain_folder)
{
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"default", true}, {"my.mod", true}, {"", false},          {".", false},   {"..", false},
        {"a/b", false},    {"../x", false},  {"a\\b", false},      {"c:", false},   {".hidden", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_plain_folder_name(c.name), c.plain) << c.name;
    // A mod name that is not plain gives an empty path instead of a script path.
    EXPECT_EQ(mod_script_path("default"), "data/mods/default/mod.as");
    EXPECT_EQ(mod_script_path("../../tmp"), "");
}

// Writes a small mod into the real data/mods folder, so the working directory must be the one that
// holds data/.
class asset_lookup : public ::testing::Test {
protected:
    // One folder per test process: the tests of this fixture run side by
    // side, and one's TearDown must not remove the other's files.
    const std::string mod = "asset_path_test_" + std::to_string(getpid());
    // Built from mod, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::filesystem::path folder = std::filesystem::path("data/mods") / mod;

    void SetUp() override
    {
        // The folders come first because an ofstream does not create missing ones.
        std::filesystem::create_directories(folder / "textures");
        std::filesystem::create_directories(folder / "sound" / "puck");
        std::ofstream(folder / "textures" / "puck.png") << "mod copy";
        // This name must not exist in data/textures, or the last test could not tell the mod
        // folder from the shared one.
        std::ofstream(folder / "textures" / "mod_only.png") << "mod copy";
        std::ofstream(folder / "sound" / "puck" / "puck_tap_1.ogg") << "mod copy";
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs one lookup with stdout captured, returning the path and handing what was printed to
    // console. The kind "texture" selects resolve_texture; any other kind is passed to
    // resolve_asset as the folder.
    std::string quietly(const char* kind, const std::string& name, std::string& console)
    {
        testing::internal::CaptureStdout();
        const std::string found = std::string(kind) == "texture" ? resolve_texture(mod, name)
                                                                 : resolve_asset(mod, kind, name);
        console = testing::internal::GetCapturedStdout();
        return found;
    }
};

TEST_F(asset_lookup, the_mod_folder_wins_then_the_shared_folder_then_the_placeholder)
{
    // A missing file and a refused name can give the same path, so refused tells them apart by the
    // printed message. "../mesh/puck.b3d" leads back to a shared file that exists, and is still
    // refused.
    const struct {
        const char* kind;  // a folder, or "texture" for the lookup with the placeholder
        std::string name;
        std::string expected;
        bool refused;
    } cases[] = {
        {"texture", "puck.png", "data/mods/" + mod + "/textures/puck.png", false},
        {"texture", "mod_only.png", "data/mods/" + mod + "/textures/mod_only.png", false},
        {"texture", "ice.png", "data/textures/ice.png", false},
        {"texture", "nowhere.png", "data/textures/placeholder.png", false},
        {"texture", "../" + mod + "/textures/puck.png", "data/textures/placeholder.png", true},
        {"texture", "/etc/passwd", "data/textures/placeholder.png", true},
        {ASSET_FOLDER_TEXTURES, "nowhere.png", "", false},
        {ASSET_FOLDER_MESH, "puck.b3d", "data/mesh/puck.b3d", false},
        {ASSET_FOLDER_MESH, "../mesh/puck.b3d", "", true},
        {ASSET_FOLDER_SOUND, "puck/puck_tap_1.ogg", "data/mods/" + mod + "/sound/puck/puck_tap_1.ogg", false},
        {ASSET_FOLDER_SOUND, "puck/puck_slap_1.ogg", "data/sound/puck/puck_slap_1.ogg", false},
        {ASSET_FOLDER_SOUND, "puck\\puck_slap_1.ogg", "", true},
    };
    for (const auto& c : cases) {
        std::string console;
        EXPECT_EQ(quietly(c.kind, c.name, console), c.expected) << c.kind << " " << c.name;
        // Checked both ways: a name that is merely missing must not print the refusal.
        EXPECT_EQ(console.find("Refusing asset name") != std::string::npos, c.refused) << c.name << ": " << console;
    }
}

TEST_F(asset_lookup, a_mod_name_that_is_not_a_plain_folder_only_reaches_the_shared_folder)
{
    // Joined to data/mods, this mod name would lead back to the fixture's folder, where
    // mod_only.png exists; the empty result shows that folder was never searched.
    EXPECT_EQ(resolve_asset("../mods/" + mod, ASSET_FOLDER_TEXTURES, "mod_only.png"), "");
    EXPECT_EQ(resolve_asset("../mods/" + mod, ASSET_FOLDER_TEXTURES, "ice.png"), "data/textures/ice.png");
}

}  // namespace
