/*
 * Draws text from glyphs that FreeType renders on first use and that are packed into page images.
 * get_glyph fills the glyph cache and marks the page it wrote to as dirty, and upload_dirty_pages
 * turns changed images into textures. draw runs both over the whole string before it puts anything
 * on the screen. The measuring methods use the same cache but do not upload, so glyphs they add
 * wait for the next draw.
 */
#include "presentation/truetype_font.h"

#include <algorithm>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

using namespace irr;

namespace {

// The font stores its FreeType handles as untyped pointers; these two casts turn them back.
FT_Library as_library(void* p) { return static_cast<FT_Library>(p); }
FT_Face as_face(void* p) { return static_cast<FT_Face>(p); }

// 26.6 fixed point to whole pixels, rounding up so nothing is cut off.
int32_t ceil_26_6(FT_Pos v) { return static_cast<int32_t>((v + 63) >> 6); }

// Glyphs are placed with one empty pixel around them so sampling a glyph
// never picks up its neighbour.
constexpr int32_t GLYPH_PADDING = 1;

}  // namespace

// Returns null for a missing driver, a size of zero or less, or a font FreeType cannot open or
// size. Each failure closes what was opened before it. The caller owns the result.
truetype_font* truetype_font::create(video::IVideoDriver* driver, const std::string& path, int32_t pixel_size,
                                     bool antialias, bool transparency)
{
    if (!driver || pixel_size <= 0) return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return nullptr;
    }
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return nullptr;
    }

    truetype_font* font = new truetype_font();
    font->driver = driver;
    font->library = library;
    font->face = face;
    font->pixel_size = pixel_size;
    font->antialias = antialias;
    font->transparency = transparency;
    // FreeType's metrics count in 64ths of a pixel: 912 is 14.25 pixels and becomes (912 + 63) >>
    // 6 = 15.
    font->ascender = ceil_26_6(face->size->metrics.ascender);
    font->line_height = std::max(ceil_26_6(face->size->metrics.height), pixel_size);
    // Paired with the drop in the destructor, so the driver outlives the font's textures.
    driver->grab();

    // Latin-1 covers nearly all text the game shows; rendering it up front
    // keeps texture uploads out of the first frames.
    for (wchar_t c = 32; c < 256; ++c)
        if (c < 127 || c > 160) font->get_glyph(c);
    // One upload after the loop, since uploading after each glyph would rebuild the page's texture
    // every time.
    font->upload_dirty_pages();
    return font;
}

// The order matters: textures are removed while the driver is still held, and the face is closed
// before the library, which would otherwise destroy it first.
truetype_font::~truetype_font()
{
    for (page& p : pages) {
        if (p.texture && driver) driver->removeTexture(p.texture);
        if (p.image) p.image->drop();
    }
    if (face) FT_Done_Face(as_face(face));
    if (library) FT_Done_FreeType(as_library(library));
    if (driver) driver->drop();
}

// Every outcome is cached, failures included, so a character the font cannot load is tried only
// once. It is const but still adds to the cache and the pages.
const truetype_font::glyph& truetype_font::get_glyph(wchar_t c) const
{
    auto found = glyphs.find(c);
    if (found != glyphs.end()) return found->second;

    glyph g;
    FT_Face f = as_face(face);
    // Without antialiasing FreeType delivers one bit per pixel, otherwise a grey level per pixel;
    // the copy loop below handles both.
    const FT_Int32 flags = FT_LOAD_RENDER | (antialias ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME));
    if (FT_Load_Char(f, static_cast<FT_ULong>(c), flags) != 0) return glyphs.emplace(c, g).first->second;

    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = ceil_26_6(slot->advance.x);
    const int32_t w = static_cast<int32_t>(bitmap.width);
    const int32_t h = static_cast<int32_t>(bitmap.rows);
    // A space has no bitmap but needs its advance, so it is stored with the metrics set above and
    // no place on a page. A glyph too big for a page is treated the same way.
    if (w == 0 || h == 0 || w + 2 * GLYPH_PADDING > PAGE_SIZE || h + 2 * GLYPH_PADDING > PAGE_SIZE)
        return glyphs.emplace(c, g).first->second;

    // Shelf packing: glyphs left to right, a new shelf when the row is full,
    // a new page when the page is full.
    const int32_t cell_w = w + 2 * GLYPH_PADDING;
    // A 10 x 12 glyph takes a 12 x 14 cell.
    const int32_t cell_h = h + 2 * GLYPH_PADDING;
    page* p = pages.empty() ? nullptr : &pages.back();
    // The next shelf starts below the tallest cell of the finished one. Only the last page is ever
    // filled; room left on earlier pages is not used again.
    if (p && p->cursor_x + cell_w > PAGE_SIZE) {
        p->cursor_x = 0;
        p->cursor_y += p->shelf_height;
        p->shelf_height = 0;
    }
    // Checked after the shelf break, which may itself have pushed the cursor too low. A fresh page
    // always has room, because oversized glyphs were turned away above.
    if (!p || p->cursor_y + cell_h > PAGE_SIZE) {
        page fresh;
        fresh.image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(PAGE_SIZE, PAGE_SIZE));
        if (!fresh.image) return glyphs.emplace(c, g).first->second;
        // White everywhere, alpha 0: filtering at glyph edges then never
        // darkens the text.
        fresh.image->fill(video::SColor(0, 255, 255, 255));
        pages.push_back(fresh);
        // Fetched again because push_back may have moved the pages.
        p = &pages.back();
    }

    u32* pixels = static_cast<u32*>(p->image->lock());
    // The image's pitch is in bytes and may exceed the visible width; four bytes make one pixel.
    const u32 pitch = p->image->getPitch() / 4;
    for (int32_t y = 0; y < h; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int32_t x = 0; x < w; ++x) {
            u32 alpha = 0;
            // In one-bit bitmaps the leftmost pixel is the highest bit: x = 10 reads byte 1 with
            // mask 0x80 >> 2 = 0x20. Grey levels are stretched to 0..255, so with 256 levels the
            // value stays as it is.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                alpha = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bitmap.num_grays > 1)
                alpha = row[x] * 255u / (bitmap.num_grays - 1);
            // Only alpha carries the shape; the colour stays white so that draw can tint it.
            pixels[(p->cursor_y + GLYPH_PADDING + y) * pitch + p->cursor_x + GLYPH_PADDING + x] =
                (alpha << 24) | 0x00FFFFFFu;
        }
    }
    p->image->unlock();

    g.page = static_cast<int32_t>(pages.size()) - 1;
    // The padding is left out of the source rectangle, so glyphs are drawn at their true size.
    g.source = core::rect<s32>(p->cursor_x + GLYPH_PADDING, p->cursor_y + GLYPH_PADDING,
                               p->cursor_x + GLYPH_PADDING + w, p->cursor_y + GLYPH_PADDING + h);
    p->cursor_x += cell_w;
    p->shelf_height = std::max(p->shelf_height, cell_h);
    p->dirty = true;
    return glyphs.emplace(c, g).first->second;
}

void truetype_font::upload_dirty_pages()
{
    // Glyph textures are drawn 1:1 on pixel positions: no mipmaps, and full
    // 32-bit colour even on a 16-bit window so the coverage stays smooth.
    const bool mipmaps = driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS);
    const bool always_32 = driver->getTextureCreationFlag(video::ETCF_ALWAYS_32_BIT);
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
    driver->setTextureCreationFlag(video::ETCF_ALWAYS_32_BIT, true);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        page& p = pages[i];
        // Usually nothing is dirty, which keeps the call in every draw cheap.
        if (!p.dirty) continue;
        // The texture does not follow later changes to the image, so it is replaced whole; the
        // image stays as the master copy.
        if (p.texture) driver->removeTexture(p.texture);
        // Texture names are cache keys: unique per font, page and upload.
        static unsigned serial = 0;
        const std::string name = "truetype_font_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
                                 std::to_string(i) + "_" + std::to_string(++serial);
        p.texture = driver->addTexture(name.c_str(), p.image);
        p.dirty = false;
    }
    // These flags apply to the whole driver and are put back for textures created elsewhere.
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipmaps);
    driver->setTextureCreationFlag(video::ETCF_ALWAYS_32_BIT, always_32);
}

// Centring moves the text as one block: 120 pixels of text in a 200-pixel box start 40 pixels in.
// Shorter lines still begin at the block's left edge.
void truetype_font::draw(const core::stringw& text, const core::rect<s32>& position, video::SColor color,
                         bool hcenter, bool vcenter, const core::rect<s32>* clip)
{
    if (!driver || text.size() == 0) return;
    const core::dimension2d<u32> size = getDimension(text.c_str());
    s32 x0 = position.UpperLeftCorner.X;
    s32 y = position.UpperLeftCorner.Y;
    if (hcenter) x0 += (position.getWidth() - static_cast<s32>(size.Width)) / 2;
    if (vcenter) y += (position.getHeight() - static_cast<s32>(size.Height)) / 2;

    // Render every glyph first: a new glyph may start a page or need an upload.
    for (u32 i = 0; i < text.size(); ++i) get_glyph(text[i]);
    // From here on the lookups below hit the cache, so no page changes while the string is being
    // drawn.
    upload_dirty_pages();

    s32 x = x0;
    for (u32 i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            // "\r\n" is one line break.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            x = x0;
            y += line_height + kerning_height;
            continue;
        }
        const glyph& g = get_glyph(c);
        // An invisible character is not drawn but still moves the pen.
        if (g.page >= 0 && invisible.find(c) == std::wstring::npos) {
            const video::ITexture* texture = pages[g.page].texture;
            if (texture)
                driver->draw2DImage(texture, core::position2d<s32>(x + g.left, y + ascender - g.top), g.source, clip,
                                    color, transparency);
        }
        x += g.advance + kerning_width;
    }
}

// Breaks lines and adds spacing just as draw does; the two must stay in step or centred text
// shifts.
core::dimension2d<u32> truetype_font::getDimension(const wchar_t* text) const
{
    if (!text) return core::dimension2d<u32>(0, 0);
    s32 width = 0;
    s32 line = 0;
    s32 lines = 1;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\r' || *p == L'\n') {
            if (*p == L'\r' && p[1] == L'\n') ++p;
            width = std::max(width, line);
            line = 0;
            ++lines;
            continue;
        }
        line += get_glyph(*p).advance + kerning_width;
    }
    width = std::max(width, line);
    // Spacing goes between lines only: three lines of 20 with a spacing of -2 give 60 - 4 = 56.
    // Empty text still counts as one line.
    const s32 height = lines * line_height + (lines - 1) * kerning_height;
    // Negative spacing can push a sum below zero, which would turn into a huge unsigned size.
    return core::dimension2d<u32>(static_cast<u32>(std::max(width, 0)), static_cast<u32>(std::max(height, 0)));
}

// Finds the first character whose right edge reaches pixel_x, treating the text as one line. With
// advances of 8, pixel 8 gives index 0 and pixel 10 gives 1; past the end the result is -1.
s32 truetype_font::getCharacterFromPos(const wchar_t* text, s32 pixel_x) const
{
    if (!text) return -1;
    s32 x = 0;
    for (s32 i = 0; text[i]; ++i) {
        x += get_glyph(text[i]).advance + kerning_width;
        if (x >= pixel_x) return i;
    }
    return -1;
}

// Spacing is added when measuring and drawing and is not stored in the glyphs, so a change needs
// no new rendering.
void truetype_font::setKerningWidth(s32 kerning) { kerning_width = kerning; }
void truetype_font::setKerningHeight(s32 kerning) { kerning_height = kerning; }

s32 truetype_font::getKerningWidth(const wchar_t*, const wchar_t*) const
{
    // Pair kerning would need the font's GPOS table; only the global spacing
    // is applied.
    return kerning_width;
}

s32 truetype_font::getKerningHeight() const { return kerning_height; }

// Replaces the earlier set instead of adding to it; null is accepted.
void truetype_font::setInvisibleCharacters(const wchar_t* s) { invisible = s ? s : L""; }
