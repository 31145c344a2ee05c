#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "modules/graphics/Graphics.h"
#include "modules/graphics/sdl/Quad.h"

struct SDL_Surface;

namespace jarn {
namespace image {
class ImageData;
}
namespace font {
class FontData;
}
namespace graphics {
namespace sdl {

class Font;
class Image;

// The graphics module over SDL 1.2 and SDL_gfx: one 16-bit software screen,
// the drawing and background colours, frames and primitives. Before the
// first successful setMode there is no screen and drawing does nothing.
class Graphics : public graphics::Graphics {
public:
    struct Mode {
        int32_t width, height;
    };

    // Starts SDL's video; throws Exception with SDL's text when it cannot.
    Graphics();
    ~Graphics() override;
    const char* moduleName() const override { return "jarn.graphics.sdl"; }

    bool checkMode(int32_t width, int32_t height, bool fullscreen);
    // Opens the screen; on failure writes the reason to standard error,
    // leaves no screen and returns false.
    bool setMode(int32_t width, int32_t height, bool fullscreen, bool vsync, int32_t fsaa);
    // False when SDL lists no modes or accepts any size.
    bool getModes(std::vector<Mode>& modes);

    void clear();
    void present();

    void setColor(Color c) { color_ = c; }
    Color getColor() const { return color_; }
    void setBackgroundColor(uint8_t r, uint8_t g, uint8_t b) { background_ = Color{r, g, b, 255}; }
    Color getBackgroundColor() const { return background_; }

    void setCaption(const char* title);
    // Copies the caption into `title`; false when SDL has none.
    bool getCaption(std::string& title);

    int32_t getWidth() const { return width_; }
    int32_t getHeight() const { return height_; }
    bool isCreated() const;

    // Primitives in the drawing colour; coordinates reach SDL_gfx as
    // 16-bit values. Non-finite coordinates draw nothing.
    void rectangle(DrawMode mode, int32_t x, int32_t y, int32_t w, int32_t h);
    void circle(DrawMode mode, int32_t x, int32_t y, int32_t radius);
    void line(float x1, float y1, float x2, float y2);
    void point(float x, float y);
    void triangle(DrawMode mode, float x1, float y1, float x2, float y2, float x3, float y3);
    void polygon(DrawMode mode, const int16_t* xs, const int16_t* ys, int count);

    // New objects, each with one reference held by the caller.
    Image* newImage(image::ImageData* data);
    Quad* newQuad(const Viewport& viewport, int32_t imageWidth, int32_t imageHeight);
    Font* newFont(font::FontData* data);

    // The current font, or null; the module holds one reference to it.
    // Any thread may replace it.
    void setFont(Font* font);
    // The current font with one reference for the caller, or null.
    Font* getFont();

    // Text in the current font; nothing happens without one. Printing holds
    // its font for the whole call, so a font replaced meanwhile lives on
    // until the text is drawn. This form
    // starts a new line at every line feed.
    void print(const char* text, float x, float y);
    // One line: line feeds are drawn as the glyph of code 10. The angle and
    // scales have no effect.
    void print(const char* text, float x, float y, float angle, float sx = 1, float sy = 1);
    // Breaks lines at spaces before a word would make them wider than
    // `wrap`, and at line feeds, and aligns each line in the width `wrap`.
    void printf(const char* text, float x, float y, float wrap, AlignMode align);

private:
    void refuseTextModeFallback();

    Color color_ = {255, 255, 255, 255};
    Color background_ = {0, 0, 0, 255};
    std::atomic<int32_t> width_{0};
    std::atomic<int32_t> height_{0};
    SDL_Surface* screen_ = nullptr; // changed and read under ScreenChange
    std::mutex fontLock_;           // guards font_
    Font* font_ = nullptr;
};

} // namespace sdl
} // namespace graphics
} // namespace jarn
