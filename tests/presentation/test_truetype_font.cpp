// The TrueType font's measurements and glyph atlas on the null driver (what
// it draws is checked in the screenshot tests).

#include <memory>

#include "graphics_fixture.h"
#include "presentation/truetype_font.h"

using namespace irr;

namespace {

class truetype : public graphics_fixture {
protected:
    void SetUp() override
    {
        graphics_fixture::SetUp();
        ASSERT_TRUE(open());
    }

    truetype_font* font(int index) { return dynamic_cast<truetype_font*>(graphics->fonts[index]); }
};

TEST_F(truetype, an_unreadable_file_gives_no_font)
{
    EXPECT_EQ(truetype_font::create(graphics->driver, "data/fonts/missing.ttf", 16, true, true), nullptr);
    EXPECT_EQ(truetype_font::create(graphics->driver, "data/textures/puck.png", 16, true, true), nullptr);
    EXPECT_EQ(truetype_font::create(graphics->driver, "data/fonts/NotoSans-Regular.ttf", 0, true, true), nullptr);
    EXPECT_EQ(truetype_font::create(nullptr, "data/fonts/NotoSans-Regular.ttf", 16, true, true), nullptr);
}

TEST_F(truetype, text_is_measured_by_glyph_advances_and_lines)
{
    truetype_font* small = font(0);
    truetype_font* large = font(4);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);

    const core::dimension2d<u32> w = small->getDimension(L"W");
    const core::dimension2d<u32> ww = small->getDimension(L"WW");
    EXPECT_GT(w.Width, 0u);
    EXPECT_EQ(ww.Width, 2 * w.Width);
    EXPECT_EQ(ww.Height, w.Height);
    EXPECT_GE(w.Height, 16u);
    EXPECT_GT(small->getDimension(L"W").Width, small->getDimension(L"i").Width);

    // The 28-pixel font is larger in both directions.
    EXPECT_GT(large->getDimension(L"Korvane").Width, small->getDimension(L"Korvane").Width);
    EXPECT_GT(large->getDimension(L"Korvane").Height, small->getDimension(L"Korvane").Height);

    // Lines: the widest line and one line height per line.
    const core::dimension2d<u32> two = small->getDimension(L"WW\nW");
    EXPECT_EQ(two.Width, ww.Width);
    EXPECT_EQ(two.Height, 2 * w.Height);
    EXPECT_EQ(small->getDimension(L"WW\r\nW").Height, 2 * w.Height);
    EXPECT_EQ(small->getDimension(L"").Width, 0u);

    small->setKerningWidth(3);
    EXPECT_EQ(small->getDimension(L"WW").Width, ww.Width + 6);
    EXPECT_EQ(small->getKerningWidth(), 3);
    small->setKerningWidth(0);
}

TEST_F(truetype, character_from_position)
{
    truetype_font* f = font(0);
    const s32 w = static_cast<s32>(f->getDimension(L"W").Width);
    EXPECT_EQ(f->getCharacterFromPos(L"WWW", 0), 0);
    EXPECT_EQ(f->getCharacterFromPos(L"WWW", w + 1), 1);
    EXPECT_EQ(f->getCharacterFromPos(L"WWW", 2 * w + 1), 2);
    EXPECT_EQ(f->getCharacterFromPos(L"WWW", 3 * w + 1), -1);
}

TEST_F(truetype, glyphs_are_rendered_into_the_atlas_on_first_use)
{
    truetype_font* f = font(2);
    const truetype_font::glyph& a = f->get_glyph(L'A');
    EXPECT_EQ(a.page, 0);
    EXPECT_GT(a.source.getWidth(), 0);
    EXPECT_GT(a.source.getHeight(), 0);
    EXPECT_GT(a.advance, 0);
    // A space advances the pen but has no pixels.
    const truetype_font::glyph& space = f->get_glyph(L' ');
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 0);

    // Wide text beyond Latin-1 (Cyrillic is in the font) is rendered on
    // demand and does not overlap the glyphs already placed.
    const truetype_font::glyph& zhe = f->get_glyph(L'\u0416');
    ASSERT_GE(zhe.page, 0);
    EXPECT_GT(zhe.source.getWidth(), 0);
    EXPECT_FALSE(zhe.page == a.page && zhe.source.isRectCollided(a.source));
    EXPECT_GT(f->getDimension(L"\u0416").Width, 0u);
}

}  // namespace
