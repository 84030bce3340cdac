#pragma once
// A TrueType font for the 3D engine's GUI and our text overlays. Glyphs are
// rendered by FreeType on first use into atlas pages (white, alpha = coverage)
// and drawn as alpha-blended 2D images tinted by the text colour. FreeType is
// used nowhere else.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <irrlicht/irrlicht.h>

class truetype_font : public irr::gui::IGUIFont {
public:
    // Where one glyph sits in the atlas and how it is placed on the line.
    struct glyph {
        int32_t page = -1;  // atlas page, -1 for glyphs without pixels (space)
        irr::core::rect<irr::s32> source;  // pixels in the page
        int32_t left = 0;    // bitmap offset from the pen position, pixels
        int32_t top = 0;     // bitmap top above the baseline, pixels
        int32_t advance = 0;  // pen advance, pixels
    };

    // One atlas page: the image kept in memory and the texture drawn from it.
    struct page {
        irr::video::IImage* image = nullptr;
        irr::video::ITexture* texture = nullptr;
        int32_t cursor_x = 0;  // next free spot on the current shelf
        int32_t cursor_y = 0;
        int32_t shelf_height = 0;
        bool dirty = false;  // the image has glyphs the texture lacks yet
    };

    static constexpr int32_t PAGE_SIZE = 512;  // pixels, square

    irr::video::IVideoDriver* driver = nullptr;
    int32_t pixel_size = 0;  // requested em height, pixels
    int32_t ascender = 0;    // baseline below the line top, pixels
    int32_t line_height = 0;  // pixels
    bool antialias = true;
    bool transparency = true;
    int32_t kerning_width = 0;  // extra pixels between letters
    int32_t kerning_height = 0;  // extra pixels between lines
    std::wstring invisible;      // characters measured but not drawn

    // Null when the file cannot be read as a font. Antialias off renders
    // one-bit glyphs; transparency off draws glyph boxes without blending.
    static truetype_font* create(irr::video::IVideoDriver* driver, const std::string& path, int32_t pixel_size,
                                 bool antialias, bool transparency);
    ~truetype_font() override;

    void draw(const irr::core::stringw& text, const irr::core::rect<irr::s32>& position, irr::video::SColor color,
              bool hcenter = false, bool vcenter = false, const irr::core::rect<irr::s32>* clip = nullptr) override;
    irr::core::dimension2d<irr::u32> getDimension(const wchar_t* text) const override;
    irr::s32 getCharacterFromPos(const wchar_t* text, irr::s32 pixel_x) const override;
    void setKerningWidth(irr::s32 kerning) override;
    void setKerningHeight(irr::s32 kerning) override;
    irr::s32 getKerningWidth(const wchar_t* this_letter = nullptr, const wchar_t* previous_letter = nullptr) const override;
    irr::s32 getKerningHeight() const override;
    void setInvisibleCharacters(const wchar_t* s) override;

    // The glyph of a character, rendered into the atlas on first use.
    const glyph& get_glyph(wchar_t c) const;
    // Number of atlas pages in use.
    std::size_t page_count() const { return pages.size(); }

private:
    truetype_font() = default;
    void upload_dirty_pages();

    void* library = nullptr;  // FT_Library
    void* face = nullptr;     // FT_Face
    mutable std::unordered_map<wchar_t, glyph> glyphs;
    mutable std::vector<page> pages;
};
