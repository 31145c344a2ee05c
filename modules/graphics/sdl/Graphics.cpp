/*
 * Runs SDL's video, owns the screen that setMode opens, and draws shapes and text on it. setMode
 * publishes the screen with set_current_screen; drawing fetches it through a ScreenHold and gives
 * up when there is none. Calls into SDL's video and window functions are made under a VideoCall,
 * and the screen is replaced or withdrawn under a ScreenChange. Text takes its own reference to
 * the current font, splits into lines here and leaves the drawing of each line to Font.
 */
#include "Graphics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include "Exception.h"
#include "runtime/VideoCall.h"
#include "modules/graphics/sdl/Font.h"
#include "modules/graphics/sdl/Image.h"
#include "modules/graphics/sdl/Screen.h"

namespace jarn {
namespace graphics {
namespace sdl {

namespace {
// The widest and highest screen SDL 1.2 can address with 16-bit rows.
const int32_t MAX_SCREEN_SIDE = 16383;

Uint32 modeFlags(bool fullscreen) { return fullscreen ? SDL_FULLSCREEN : 0; }

bool finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }
} // namespace

Graphics::Graphics() {
    // putenv keeps the pointer it is given instead of copying the string, so the array has to be
    // static.
    static char centred[] = "SDL_VIDEO_CENTERED=center";
    putenv(centred);
    VideoCall call;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0)
        throw Exception(Exception::Verbatim{}, SDL_GetError());
    refuseTextModeFallback();
}

// With no display and no driver named, SDL falls back to a driver that
// draws the screen as characters into the terminal. That is never what a
// game wants unasked: stop, and say how to run without a display.
void Graphics::refuseTextModeFallback() {
    const char* asked = getenv("SDL_VIDEODRIVER");
    // An empty variable counts as unset and goes on to the driver test.
    if (asked && *asked)
        return;
    char name[32] = "";
    if (!SDL_VideoDriverName(name, sizeof name))
        return;
    if (strcmp(name, "aalib") != 0 && strcmp(name, "caca") != 0)
        return;
    // The constructor is about to be left by an exception, so the destructor will not run and the
    // video subsystem has to be closed here. The driver's name is already copied into `name`.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw Exception("No display found (SDL fell back to its text-mode driver \"%s\"). To run without a display, "
                    "set SDL_VIDEODRIVER=dummy (and SDL_AUDIODRIVER=dummy for no sound).",
                    name);
}

Graphics::~Graphics() {
    // The font reference goes while SDL's video still runs, since releasing the last one destroys
    // the font.
    setFont(nullptr);
    VideoCall call;
    ScreenChange change;
    // The screen is withdrawn before SDL frees it, so no later ScreenHold can return a dangling
    // surface. A screen published by someone else is left in place.
    if (current_screen() == screen_)
        set_current_screen(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Graphics::checkMode(int32_t width, int32_t height, bool fullscreen) {
    VideoCall call;
    // SDL answers 0 for an impossible mode and otherwise the nearest depth it offers, so 16, 24
    // and 32 pass while 0, 8 and 15 do not.
    return SDL_VideoModeOK(width, height, 16, modeFlags(fullscreen)) > 15;
}

bool Graphics::setMode(int32_t width, int32_t height, bool fullscreen, bool vsync, int32_t fsaa) {
    // At two bytes a pixel the limit makes a row of 16383 * 2 = 32766 bytes, which still fits a
    // signed 16-bit number.
    if (width <= 0 || height <= 0 || width > MAX_SCREEN_SIDE || height > MAX_SCREEN_SIDE) {
        fprintf(stderr, "Could not set video mode: invalid size %dx%d\n", width, height);
        return false;
    }
    VideoCall call;
    ScreenChange change;
    screen_ = SDL_SetVideoMode(width, height, 16, modeFlags(fullscreen));
    // Published even when null: the previous surface may no longer be valid after
    // SDL_SetVideoMode, so drawing must stop using it.
    set_current_screen(screen_);
    if (!screen_) {
        fprintf(stderr, "Could not set video mode: %s\n", SDL_GetError());
        return false;
    }
    // The size is read back from the surface, as SDL may open another one than was asked for.
    width_ = screen_->w;
    height_ = screen_->h;
    return true;
}

bool Graphics::isCreated() const { return current_screen() != nullptr; }

bool Graphics::getModes(std::vector<Mode>& modes) {
    VideoCall call;
    SDL_Rect** list = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_OPENGL);
    if (!list || list == reinterpret_cast<SDL_Rect**>(-1))
        return false;
    // The list ends with a null pointer. Modes are appended, so entries already in the vector
    // stay.
    for (int i = 0; list[i]; ++i)
        modes.push_back(Mode{list[i]->w, list[i]->h});
    return true;
}

void Graphics::clear() {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen)
        return;
    const Color& c = background_;
    // An opaque background only replaces pixels: a fill gives the same
    // pixels as the blending box, in half the time.
    if (c.a == 255)
        SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, c.r, c.g, c.b, c.a));
    else
        boxRGBA(screen, 0, 0, to_int16(width_), to_int16(height_), c.r, c.g, c.b, c.a);
}

void Graphics::present() {
    // VideoCall comes before the screen, the same order as in setMode and the destructor;
    // reversed, two threads could wait for each other.
    VideoCall call;
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (screen)
        SDL_Flip(screen);
}

void Graphics::setCaption(const char* title) {
    VideoCall call;
    SDL_WM_SetCaption(title, nullptr);
}

bool Graphics::getCaption(std::string& title) {
    // Copied under the lock: setting a caption frees the one SDL held.
    VideoCall call;
    char* held = nullptr;
    SDL_WM_GetCaption(&held, nullptr);
    // With no caption, `title` keeps its old value.
    if (held)
        title = held;
    return held != nullptr;
}

void Graphics::rectangle(DrawMode mode, int32_t x, int32_t y, int32_t w, int32_t h) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen)
        return;
    int16_t x1 = to_int16(x), y1 = to_int16(y);
    // SDL_gfx takes two opposite corners, not a size: x = 10 and w = 5 pass 10 and 15.
    int16_t x2 = int16_t(x1 + to_int16(w)), y2 = int16_t(y1 + to_int16(h));
    const Color& c = color_;
    if (mode == DRAW_LINE)
        rectangleRGBA(screen, x1, y1, x2, y2, c.r, c.g, c.b, c.a);
    else if (mode == DRAW_FILL)
        boxRGBA(screen, x1, y1, x2, y2, c.r, c.g, c.b, c.a);
}

void Graphics::circle(DrawMode mode, int32_t x, int32_t y, int32_t radius) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen)
        return;
    const Color& c = color_;
    if (mode == DRAW_LINE)
        circleRGBA(screen, to_int16(x), to_int16(y), to_int16(radius), c.r, c.g, c.b, c.a);
    else if (mode == DRAW_FILL)
        filledCircleRGBA(screen, to_int16(x), to_int16(y), to_int16(radius), c.r, c.g, c.b, c.a);
}

void Graphics::line(float x1, float y1, float x2, float y2) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen || !finite(x1, y1) || !finite(x2, y2))
        return;
    const Color& c = color_;
    lineRGBA(screen, to_int16(x1), to_int16(y1), to_int16(x2), to_int16(y2), c.r, c.g, c.b, c.a);
}

void Graphics::point(float x, float y) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen || !finite(x, y))
        return;
    const Color& c = color_;
    pixelRGBA(screen, to_int16(x), to_int16(y), c.r, c.g, c.b, c.a);
}

void Graphics::triangle(DrawMode mode, float x1, float y1, float x2, float y2, float x3, float y3) {
    if (!finite(x1, y1) || !finite(x2, y2) || !finite(x3, y3))
        return;
    const int16_t xs[3] = {to_int16(x1), to_int16(x2), to_int16(x3)};
    const int16_t ys[3] = {to_int16(y1), to_int16(y2), to_int16(y3)};
    if (mode == DRAW_FILL) {
        // polygon takes a ScreenHold of its own, so the filled case is handed over before one is
        // taken here.
        polygon(DRAW_FILL, xs, ys, 3);
        return;
    }
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (screen && mode == DRAW_LINE) {
        const Color& c = color_;
        trigonRGBA(screen, xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], c.r, c.g, c.b, c.a);
    }
}

void Graphics::polygon(DrawMode mode, const int16_t* xs, const int16_t* ys, int count) {
    ScreenHold held;
    SDL_Surface* screen = held.get();
    if (!screen)
        return;
    const Color& c = color_;
    if (mode == DRAW_LINE) {
        polygonRGBA(screen, xs, ys, count, c.r, c.g, c.b, c.a);
    } else if (mode == DRAW_FILL) {
        // The variant with a buffer of its own: any thread may draw.
        int* buffer = nullptr;
        int allocated = 0;
        filledPolygonRGBAMT(screen, xs, ys, count, c.r, c.g, c.b, c.a, &buffer, &allocated);
        // SDL_gfx allocates the buffer when it needs one and leaves it to the caller; free accepts
        // the null of a call that allocated nothing.
        free(buffer);
    }
}

Image* Graphics::newImage(image::ImageData* data) { return new Image(data); }

Quad* Graphics::newQuad(const Viewport& viewport, int32_t imageWidth, int32_t imageHeight) {
    return new Quad(viewport, imageWidth, imageHeight);
}

Font* Graphics::newFont(font::FontData* data) { return new Font(data); }

void Graphics::setFont(Font* font) {
    // Retaining comes before the old font's release, so setting the current font again is
    // harmless: a count of 1 goes to 2 and back, never to 0.
    if (font)
        font->retain();
    Font* replaced;
    {
        std::lock_guard<std::mutex> guard(fontLock_);
        replaced = font_;
        font_ = font;
    }
    // Released outside the lock: the last reference ends the font.
    if (replaced)
        replaced->release();
}

Font* Graphics::getFont() {
    std::lock_guard<std::mutex> guard(fontLock_);
    // Retained under the lock; otherwise setFont on another thread could release the last
    // reference between reading the pointer and retaining it.
    if (font_)
        font_->retain();
    return font_;
}

void Graphics::print(const char* text, float x, float y) {
    Hold<Font> font(getFont());
    if (!font.get())
        return;
    float n = 0;
    // Each pass prints the bytes up to the next line feed, without copying them. "a\n" makes two
    // passes, the second with length 0, and an empty text makes one.
    for (const char* line = text;; ++n) {
        const char* end = strchr(line, '\n');
        size_t length = end ? size_t(end - line) : strlen(line);
        font->print(line, length, x, font->lineY(y, n));
        if (!end)
            break;
        line = end + 1;
    }
}

void Graphics::print(const char* text, float x, float y, float angle, float sx, float sy) {
    Hold<Font> font(getFont());
    if (font.get())
        font->print(text, strlen(text), x, y);
}

void Graphics::printf(const char* text, float x, float y, float wrap, AlignMode align) {
    Hold<Font> held(getFont());
    Font* font = held.get();
    if (!font)
        return;
    // Emits `length` bytes of `line` as line n, aligned in the width wrap.
    auto emit = [&](const char* line, size_t length, float n) {
        float ly = font->lineY(y, n);
        float sw = float(font->getWidth(line, length));
        float lx = x;
        if (align == ALIGN_RIGHT) {
            lx = x + (wrap - sw);
        } else if (align == ALIGN_CENTER) {
            lx = std::ceil(x + (wrap - sw) * 0.5f);
            ly = std::ceil(ly);
        }
        font->print(line, length, lx, ly);
    };
    // The current line is text[begin, i) and `space` its last space, kept
    // as bytes are added so that a long word costs no search.
    const size_t none = size_t(-1);
    size_t begin = 0, space = none, i = 0;
    float n = 0, w = 0;
    for (; text[i]; ++i) {
        const char c = text[i];
        if (c == '\n') {
            emit(text + begin, i - begin, n);
            begin = i + 1;
            space = none;
            n += 1;
            w = 0;
            continue;
        }
        w += float(font->getAdvance(uint8_t(c)));
        // w already includes c. Without a space on the line there is nowhere to break, so a long
        // word runs past wrap whole.
        if (wrap < w && space != none) {
            emit(text + begin, space - begin, n);
            begin = space + 1;
            space = none;
            n += 1;
            // The bytes after the space move to the new line and are measured again, with c added.
            // If every character is 10 wide and wrap is 50, "ab cde" reaches 60 at 'e': "ab" is
            // emitted, the space is dropped, and w becomes 20 + 10 = 30 for "cde".
            w = float(font->getWidth(text + begin, i - begin)) + float(font->getAdvance(uint8_t(c)));
        }
        // Recorded only after the wrap test, so a space that itself overflows the line breaks it
        // at the space before.
        if (c == ' ')
            space = i;
    }
    // Emits what is left after the last break. A text that is empty or ends in a line feed leaves
    // nothing here.
    if (i > begin)
        emit(text + begin, i - begin, n);
}

} // namespace sdl
} // namespace graphics
} // namespace jarn
