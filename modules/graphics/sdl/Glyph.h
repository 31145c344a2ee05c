#pragma once

#include <cstdint>

#include "modules/font/GlyphData.h"
#include "modules/graphics/Drawable.h"
#include "modules/graphics/Volatile.h"
#include "modules/graphics/sdl/Screen.h"

struct SDL_Surface;

namespace jarn {
namespace graphics {
namespace sdl {

// One character of a drawable font: a 32-bit surface with per-pixel alpha
// (bytes R, G, B, A in memory, as a four-byte GlyphData) made from the
// glyph's bitmap, whose GlyphData the glyph keeps. Like an image it draws
// from a copy converted to the screen's own alpha format, made on the first
// draw, of only the rectangle that holds ink, which gives the same pixels as
// the whole padded square. Glyphs belong to one font, which serialises
// their drawing.
class Glyph : public Drawable, public Volatile {
public:
    static constexpr TypeId typeId = GLYPH_ID;

    explicit Glyph(font::GlyphData* data);
    ~Glyph() override;

    // Places the glyph's top-left corner as Drawable::draw describes. Text
    // never turns or scales its glyphs; a glyph drawn so is drawn as an
    // image would be.
    void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) override;
    // The inked rectangle in the screen's alpha format, made on first use
    // and again when the screen's format changes; null when the glyph has
    // no ink or no copy can be made. A font blits it itself, at the square's
    // corner moved by inkX and inkY: the glyphs of a font are drawn by their
    // font alone, which keeps the copy until the format changes.
    SDL_Surface* displayCopy(SDL_Surface* screen);
    bool inked() const { return inked_ != nullptr; }
    int inkX() const { return inkX_; }
    int inkY() const { return inkY_; }

    bool load() override;
    void unload() override;

private:
    font::GlyphData* data_;
    float width_;
    float height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Surface* inked_ = nullptr; // the inked rectangle, over surface_'s pixels

    // The inked rectangle of the surface; empty when nothing is drawn.
    int inkX_ = 0, inkY_ = 0, inkW_ = 0, inkH_ = 0;

    DisplayCopy display_;
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
