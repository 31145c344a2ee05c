#pragma once

#include <cstdint>

#include "modules/font/GlyphData.h"
#include "modules/graphics/Drawable.h"
#include "modules/graphics/Volatile.h"

struct SDL_Surface;

namespace jarn {
namespace graphics {
namespace sdl {

// One character of a drawable font: a 32-bit surface with per-pixel alpha
// (bytes R, G, B, A in memory, as a four-byte GlyphData) made from the
// glyph's bitmap, whose GlyphData the glyph keeps. Like an image it draws
// from a copy converted to the screen's own alpha format, made on the first
// draw; and it blits only the rectangle that holds ink, which gives the
// same pixels as the whole padded square. Glyphs belong to one font, which
// serialises their drawing.
class Glyph : public Drawable, public Volatile {
public:
    explicit Glyph(font::GlyphData* data);
    ~Glyph() override;

    // Places the glyph's top-left corner as Drawable::draw describes; a
    // turned or scaled copy is blitted at that corner as it comes.
    void draw(float x, float y, float angle, float sx, float sy, float ox, float oy) override;

    bool load() override;
    void unload() override;

private:
    SDL_Surface* displaySurface(SDL_Surface* screen);
    void dropDisplaySurface();

    font::GlyphData* data_;
    float width_;
    float height_;
    SDL_Surface* surface_ = nullptr;

    // The inked rectangle of the surface; empty when nothing is drawn.
    int inkX_ = 0, inkY_ = 0, inkW_ = 0, inkH_ = 0;

    SDL_Surface* display_ = nullptr;
    uint32_t displayFormat_[5] = {};
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
