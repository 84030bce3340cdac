/*
 * Pins the exact results of the small shared helpers for time text, string conversion, clamping,
 * angles and file checks, including their odd corners. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "common/helpers.h"

// Only the seconds are padded: 3725 is 1 h, 2 min and 5 s, giving "1:2:05". The short form drops
// whole minutes, so 125 and 3725 both give "05".
TEST(helpers, seconds_to_string)
{
    struct case_t {
        int seconds;
        bool long_form;
        const char* expected;
    };
    const case_t cases[] = {
        {125, true, "2:05"},   {3725, true, "1:2:05"}, {125, false, "05"}, {0, true, "0:00"},
        {59, true, "0:59"},    {60, true, "1:00"},     {3600, true, "1:0:00"}, {3725, false, "05"},
        {7, false, "07"},      {86399, true, "23:59:59"},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(seconds_to_string(c.seconds, c.long_form), c.expected) << c.seconds << " " << c.long_form;
}

TEST(helpers, std_wide_to_narrow)
{
    struct case_t {
        std::wstring input;
        std::string expected;
    };
    const case_t cases[] = {
        {L"Gamer", "Gamer"},
        {L"", ""},
        {std::wstring(L"a") + wchar_t(0xE9) + L"b", "a?b"},                      // Latin-1 letter
        {std::wstring(L"x") + wchar_t(0xD83D) + wchar_t(0xDE00) + L"y", "x?y"},  // pair: one '?'
        {std::wstring(L"x") + wchar_t(0xD8FF) + L"yz", "x?z"},                   // the unit after is skipped
        {std::wstring(L"x") + wchar_t(0xD900) + L"y", "x?y"},                    // above the range: no skip
        {std::wstring(L"x") + wchar_t(0xD800), "x?"},                            // at the end: nothing to skip
        {std::wstring(1, wchar_t(0x7F)), std::string(1, '\x7F')},
    };
    // The index names a failing case, since several inputs hold units that do not print.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std_wide_to_narrow(cases[i].input), cases[i].expected) << "case " << i;
}

TEST(helpers, wide_std_string_keeps_ascii)
{
    EXPECT_EQ(wide_std_string("Player 1"), L"Player 1");
    EXPECT_EQ(wide_std_string(""), L"");
}

TEST(helpers, clamps)
{
    // Despite its name, max_float limits the magnitude and keeps the sign: -5 with a limit of 2
    // gives -2.
    EXPECT_FLOAT_EQ(max_float(5.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(max_float(-5.0f, 2.0f), -2.0f);
    EXPECT_FLOAT_EQ(max_float(1.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(range_float(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(range_float(-5.0f, 0.0f, 1.0f), 0.0f);
    // Clamped against hi first, then lo: lo wins when the range is inverted.
    EXPECT_FLOAT_EQ(range_float(0.5f, 2.0f, 1.0f), 2.0f);
}

TEST(helpers, angles)
{
    EXPECT_DOUBLE_EQ(deg2rad(180.0), 3.141592653589793);
    // Slightly below 180/pi (57.29577951...). EXPECT_DOUBLE_EQ allows only a few rounding steps of
    // a double, so a more exact constant in rad2deg would fail here.
    EXPECT_DOUBLE_EQ(rad2deg(1.0), 57.2957763671875);
}

TEST(helpers, file_exists)
{
    // The source folder is joined in at compile time, so the working directory does not matter.
    EXPECT_TRUE(file_exists(KORVANE_SOURCE_DIR "/CMakeLists.txt"));
    EXPECT_FALSE(file_exists(KORVANE_SOURCE_DIR "/no/such/file"));
    EXPECT_FALSE(file_exists(""));
}
