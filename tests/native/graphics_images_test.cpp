/*
 * Draws images and quads from Lua scripts and reads the screen back to check where pixels land and
 * what values they have. Pictures are kept in script globals, which outlive a chunk because one
 * Lua state serves a whole test; each check then clears, draws and measures. Placement tests use
 * solid colours, so a shape can be found by its exact 16-bit value and bounding box. The tests
 * towards the end compare whole screens, with SDL's own blit or with a second image as the
 * reference.
 */
#include "graphics_harness.h"

#include <cmath>
#include <vector>

using jarn_test::LuaGraphics;

namespace {

// Pictures made by the scripts below: solid ones, and ones whose left half
// is red and right half blue.
const char* const PICTURES =
    "function solid(w, h, r, g, b, a) local d = jarn.image.newImageData(w, h) "
    "  d:mapPixel(function() return r, g, b, a or 255 end) return d end "
    "function halves(w, h) local d = jarn.image.newImageData(w, h) "
    "  d:mapPixel(function(x) if x < w / 2 then return 255, 0, 0, 255 end return 0, 0, 255, 255 end) return d end "
    "g = jarn.graphics "
    "g.setBackgroundColor(0, 0, 0) ";

class GraphicsImages : public LuaGraphics {
protected:
    // The base call comes first, since it creates the Lua state and loads the modules the helper
    // script uses. That script sets the background colour before a screen exists; the final clear
    // paints the new screen with it.
    void SetUp() override {
        LuaGraphics::SetUp();
        ASSERT_EQ(run(PICTURES), "");
        open_screen();
        ASSERT_EQ(run("g.clear()"), "");
    }
    Uint32 red() { return rgb(255, 0, 0); }
    Uint32 blue() { return rgb(0, 0, 255); }
    Uint32 green() { return rgb(0, 255, 0); }

    // Edges are inclusive, so a 32-pixel picture at 84 must end at 115. If no pixel has the
    // colour, box returns minima of 1 << 30 and maxima of -1, which match no expected box.
    void expect_box(Uint32 colour, Box want, const std::string& what) {
        Box b = box(colour);
        EXPECT_EQ(b.x0, want.x0) << what;
        EXPECT_EQ(b.y0, want.y0) << what;
        EXPECT_EQ(b.x1, want.x1) << what;
        EXPECT_EQ(b.y1, want.y1) << what;
    }
    // The centre of the pixels of `colour`, within one pixel of (x, y).
    void expect_centre(Uint32 colour, double x, double y, const std::string& what) {
        Box b = box(colour);
        ASSERT_GE(b.x1, 0) << what << ": nothing drawn";
        // Inclusive edges need the + 1: columns 0 to 31 give (0 + 31 + 1) / 2 = 16, the middle of
        // a 32-pixel span.
        EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0, x, 1.0) << what;
        EXPECT_NEAR((b.y0 + b.y1 + 1) / 2.0, y, 1.0) << what;
    }
};

} // namespace

TEST_F(GraphicsImages, PlacesUnturnedImagesByTheirOrigin) {
    ASSERT_EQ(run("img = g.newImage(solid(32, 32, 255, 0, 0)) g.draw(img, 100, 50, 0, 1, 1, 16, 16)"), "");
    expect_box(red(), {84, 34, 115, 65}, "origin (16, 16)");
    EXPECT_EQ(count(red()), 32 * 32);
    ASSERT_EQ(run("g.clear() g.draw(img)"), "");
    expect_box(red(), {0, 0, 31, 31}, "defaults");
    EXPECT_EQ(eval("img:getWidth() * 1000 + img:getHeight()"), 32032);
}

TEST_F(GraphicsImages, ScalesFromTheCorner) {
    ASSERT_EQ(run("img = g.newImage(solid(32, 32, 255, 0, 0)) g.draw(img, 10, 10, 0, 2)"), "");
    expect_box(red(), {10, 10, 73, 73}, "sy follows sx");
    ASSERT_EQ(run("g.clear() g.draw(img, 10, 10, 0, 2, 1, 4, 4)"), "");
    // Each origin offset is multiplied by its own axis's scale: left 10 - 4 * 2 = 2, top 10 - 4 *
    // 1 = 6. The box is then 64 wide and 32 high.
    expect_box(red(), {2, 6, 65, 37}, "origin scaled");
}

TEST_F(GraphicsImages, TurnsAboutTheOriginWithTheCentreInPlace) {
    // A 40 x 20 picture turned about its centre keeps that centre.
    ASSERT_EQ(run("img = g.newImage(halves(40, 20))"), "");
    const double quarter = M_PI / 2;
    const double angles[] = {quarter, M_PI, -quarter, 0.3, 2.5};
    for (double a : angles) {
        std::string call = "g.clear() g.draw(img, 160, 120, " + std::to_string(a) + ", 1, 1, 20, 10)";
        ASSERT_EQ(run(call), "");
        // The red half's centre lies 10 pixels left of the origin (20, 10), an offset that turns
        // into (-10 cos a, -10 sin a). As y grows downwards, a quarter turn puts red at (160,
        // 110), above the centre. Blue is the same point reflected through (160, 120).
        double redX = 160 - 10 * std::cos(a), redY = 120 - 10 * std::sin(a);
        expect_centre(red(), redX, redY, call);
        expect_centre(blue(), 320 - redX, 240 - redY, call);
    }
    // Drawn again the same way, and then scaled too, it lands the same.
    ASSERT_EQ(run("g.clear() g.draw(img, 160, 120, 0.3, 1, 1, 20, 10)"), "");
    Box once = box(red());
    ASSERT_EQ(run("g.clear() g.draw(img, 160, 120, 0.3, 1, 1, 20, 10)"), "");
    Box twice = box(red());
    EXPECT_EQ(once.x0, twice.x0);
    EXPECT_EQ(once.y1, twice.y1);
    ASSERT_EQ(run("g.clear() g.draw(img, 160, 120, 0.3, 2, 2, 20, 10)"), "");
    expect_centre(blue(), 160 + 20 * std::cos(0.3), 120 + 20 * std::sin(0.3), "scaled after the same angle");
    // Turned a quarter clockwise about its corner at (100, 100), the
    // picture hangs below-left of it.
    ASSERT_EQ(run("g.clear() g.draw(img, 100, 100, math.pi / 2)"), "");
    // A quarter turn maps a picture point (x, y) to (-y, x). Red covers 20 pixels on both axes, so
    // it lands at x 80 to 99 and y 100 to 119.
    Box b = box(red());
    EXPECT_NEAR(b.x0, 80, 1);
    EXPECT_NEAR(b.x1, 99, 1);
    EXPECT_NEAR(b.y0, 100, 1);
    EXPECT_NEAR(b.y1, 119, 1);
}

TEST_F(GraphicsImages, MirrorsAboutTheOrigin) {
    ASSERT_EQ(run("img = g.newImage(halves(32, 32)) g.draw(img, 100, 100, 0, -1, 1)"), "");
    // A scale of -1 lays the columns out leftwards from 99: red columns 0 to 15 fill 99 down to
    // 84, blue ones 83 down to 68.
    expect_box(blue(), {68, 100, 83, 131}, "mirrored in x, blue now left");
    expect_box(red(), {84, 100, 99, 131}, "mirrored in x, red now right");
    ASSERT_EQ(run("g.clear() g.draw(img, 100, 100, 0, 1, -1, 16, 16)"), "");
    expect_box(red(), {84, 84, 99, 115}, "mirrored in y about the centre");
    ASSERT_EQ(run("g.clear() g.draw(img, 100, 100, 0, -2, -2, 16, 16)"), "");
    // The doubled picture reaches 16 * 2 = 32 pixels either side of 100, from 68 to 131, and the x
    // flip puts blue in its left half.
    expect_box(blue(), {68, 68, 99, 131}, "mirrored both ways and doubled");
}

TEST_F(GraphicsImages, BlitsOwnPixelsWithTheirAlpha) {
    // The three pixels are opaque, fully transparent and half transparent. The source is changed
    // between newImage and the draw, so the image must hold its own copy of the data.
    ASSERT_EQ(run("g.setColor(0, 255, 0, 10) "
                  "local d = jarn.image.newImageData(3, 1) d:setPixel(0, 0, 200, 100, 50, 255) "
                  "d:setPixel(1, 0, 255, 255, 255, 0) d:setPixel(2, 0, 255, 255, 255, 128) "
                  "img = g.newImage(d) d:setPixel(0, 0, 1, 2, 3, 255) g.draw(img, 5, 5)"),
              "");
    EXPECT_EQ(pixel(5, 5), rgb(200, 100, 50)); // exact, ignoring colour and later changes
    EXPECT_EQ(pixel(6, 5), rgb(0, 0, 0));
    Uint8 r, g, b;
    SDL_GetRGB(pixel(7, 5), screen()->format, &r, &g, &b);
    // White at alpha 128 over black gives about 128. The tolerance covers the coarse steps of a
    // 16-bit pixel, where a 5-bit channel moves by about 8 at a time.
    EXPECT_NEAR(r, 128, 9);
    EXPECT_NEAR(g, 128, 9);
}

TEST_F(GraphicsImages, DrawOntoTheScreenThatExistsNow) {
    ASSERT_EQ(run("img = g.newImage(solid(4, 4, 255, 0, 0))"), "");
    open_screen(160, 120);
    ASSERT_EQ(run("g.clear() g.draw(img, 150, 110)"), "");
    EXPECT_EQ(screen()->w, 160);
    EXPECT_EQ(count(red()), 16);
}

TEST_F(GraphicsImages, QuadsDrawTheirViewportOnly) {
    // Left half red, right half blue; the quad shows the blue half.
    ASSERT_EQ(run("img = g.newImage(halves(64, 32)) q = g.newQuad(32, 0, 32, 32, 64, 32)"), "");
    ASSERT_EQ(run("g.drawq(img, q, 10, 10)"), "");
    expect_box(blue(), {10, 10, 41, 41}, "plain");
    EXPECT_EQ(count(red()), 0);
    ASSERT_EQ(run("g.clear() g.drawq(img, q, 10, 10, 0, 2)"), "");
    expect_box(blue(), {10, 10, 73, 73}, "doubled");
    EXPECT_EQ(count(red()), 0);
    ASSERT_EQ(run("g.clear() g.drawq(img, q, 100, 100, math.pi / 2, 1, 1, 16, 16)"), "");
    expect_centre(blue(), 100, 100, "turned about its centre");
    EXPECT_EQ(count(red()), 0);
    ASSERT_EQ(run("g.clear() g.drawq(img, q, 100, 100, 0, -1, 1)"), "");
    expect_box(blue(), {68, 100, 99, 131}, "mirrored");
    // A viewport reaching past the image draws the part inside it, where
    // it belongs.
    ASSERT_EQ(run("q:setViewport(48, -8, 32, 32) g.clear() g.drawq(img, q, 10, 10)"), "");
    // The viewport spans columns 48 to 79 and rows -8 to 23, of which the image has columns 48 to
    // 63 and rows 0 to 23. The 8 absent rows still take up room, so the drawing starts at y = 10 +
    // 8 = 18.
    expect_box(blue(), {10, 18, 25, 41}, "clipped");
    ASSERT_EQ(run("g.clear() g.drawq(img, q, 10, 10, 0, 2)"), "");
    // The absent rows are scaled as well: the top is 10 + 8 * 2 = 26, and the 24 present rows end
    // at 26 + 47 = 73.
    expect_box(blue(), {10, 26, 41, 73}, "clipped and doubled");
    EXPECT_EQ(run("local x, y, w, h = q:getViewport() assert(x == 48 and y == -8 and w == 32 and h == 32)"), "");
    EXPECT_EQ(run("q:flip(true, false) g.clear() g.drawq(img, q, 10, 10)"), "");
    expect_box(blue(), {10, 18, 25, 41}, "flip changes nothing drawn");
}

TEST_F(GraphicsImages, UnreasonableTransformsDrawNothing) {
    // Covers NaN or infinity in position, angle, scale and origin, and finite scales too large to
    // draw. None may raise an error: run must return an empty string and no red may appear.
    const char* calls[] = {
        "g.draw(img, 0/0, 10)",    "g.draw(img, 10, 10, 1/0)",       "g.draw(img, 10, 10, 0, 0/0)",
        "g.draw(img, 10, 10, 0, 1e9)", "g.draw(img, 10, 10, 1, 1, -1e7)", "g.drawq(img, q, 0/0, 0)",
        "g.drawq(img, q, 5, 5, 0, 1e9)", "g.draw(img, 10, 10, 0, 1, 1, 1/0)",
    };
    ASSERT_EQ(run("img = g.newImage(solid(8, 8, 255, 0, 0)) q = g.newQuad(0, 0, 8, 8, 8, 8)"), "");
    for (const char* c : calls) {
        ASSERT_EQ(run(std::string("g.clear() ") + c), "") << c;
        EXPECT_EQ(count(red()), 0) << c;
    }
    // A scale of zero is drawable, as a speck at most.
    ASSERT_EQ(run("g.clear() g.draw(img, 10, 10, 0, 0)"), "");
    EXPECT_LE(count(red()), 1);
}

TEST_F(GraphicsImages, ImagesComeFromImageDataOrBytes) {
    ASSERT_EQ(run("local d = jarn.image.newImageData(2, 2) d:setPixel(1, 1, 0, 255, 0, 255) "
                  "g.draw(g.newImage(d), 0, 0)"),
              "");
    EXPECT_EQ(pixel(1, 1), green());
    // Bytes that are no picture fail in the image module.
    std::string e = error_of("g.newImage(bytes('not a picture'))");
    EXPECT_NE(e.find("Could not decode image"), std::string::npos) << e;
}

TEST_F(GraphicsImages, ImagesWithoutPixelsDrawNothing) {
    const char* sizes[] = {"0, 0", "0, 5", "5, 0"};
    const char* calls[] = {
        "g.draw(img, 10, 10)",          "g.draw(img, 10, 10, 1)",        "g.draw(img, 10, 10, 0, 2)",
        "g.draw(img, 10, 10, 0, -1, 1)", "g.drawq(img, q, 10, 10)",       "g.drawq(img, q, 10, 10, 1)",
        "g.drawq(img, q, 10, 10, 0, 3)",
    };
    for (const char* size : sizes)
        for (const char* c : calls) {
            std::string code = std::string("img = g.newImage(jarn.image.newImageData(") + size +
                               ")) q = g.newQuad(0, 0, 3, 3, 1, 1) g.clear() " + c;
            ASSERT_EQ(run(code), "") << code;
            // An empty picture has no colour to look for, so all 76800 pixels must still be the
            // black background.
            EXPECT_EQ(count(rgb(0, 0, 0)), 320 * 240) << code;
        }
}

TEST_F(GraphicsImages, LargeImagesDrawAsSmallOnesAfterTurnsAndNewScreens) {
    // The same pixels, translucent ones of every alpha among them, in an
    // image of the screen's size and in a larger one: whatever was drawn in
    // between, both leave the same screen, exactly what SDL blits from a
    // copy made by SDL_DisplayFormatAlpha. A sprite-sized one blits whole
    // from its encoded copy, which rounds otherwise, and its quads as the
    // others do.
    ASSERT_EQ(run("function pattern(w, h) local d = jarn.image.newImageData(w, h) "
                  "  d:mapPixel(function(x, y) return x * 7 % 256, y * 5 % 256, (x + y) % 256, (x * 3 + y) % 256 end) "
                  "  return d end "
                  "g.setBackgroundColor(40, 80, 120) "
                  "sprite, small, large = g.newImage(pattern(200, 160)), g.newImage(pattern(320, 240)), "
                  "  g.newImage(pattern(600, 600)) "
                  "q = g.newQuad(0, 0, 320, 240, 600, 600)"),
              "");
    ASSERT_EQ(run("g.clear() g.draw(sprite, 0, 0)"), "");
    const std::vector<Uint32> encoded = screenful();
    SDL_Surface* made = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 320, 240, 32, 0xff000000, 0xff0000, 0xff00,
                                             0xff);
    ASSERT_NE(made, nullptr);
    // Repeats the Lua pattern, packed to suit the masks: red in the top byte, alpha in the lowest.
    // Pixel (100, 10) has 700 % 256 = 188, 50, 110 and 310 % 256 = 54, giving 0xbc326e36.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            static_cast<Uint32*>(made->pixels)[y * 320 + x] =
                Uint32(x * 7 % 256) << 24 | Uint32(y * 5 % 256) << 16 | Uint32((x + y) % 256) << 8 | Uint32((x * 3 + y) % 256);
    SDL_Surface* display = SDL_DisplayFormatAlpha(made);
    ASSERT_NE(display, nullptr);
    // Paints the scripts' background and blits the top left w x h of the reference.
    // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so corner
    // is made afresh on each call.
    auto blitted = [&](Uint16 w, Uint16 h) {
        SDL_FillRect(screen(), nullptr, rgb(40, 80, 120));
        SDL_Rect from = {0, 0, w, h}, corner = {0, 0, 0, 0};
        SDL_BlitSurface(display, &from, screen(), &corner);
        return screenful();
    };
    // One reference serves several images because the pattern depends only on x and y: the top
    // left 320 x 240 of the large picture equals the whole small one.
    const std::vector<Uint32> plain = blitted(320, 240), spritePlain = blitted(200, 160);
    SDL_FreeSurface(display);
    SDL_FreeSurface(made);
    // The two ways of drawing the sprite must differ, or the steps below could not tell which one
    // was used.
    EXPECT_FALSE(encoded == spritePlain);
    // Order matters: the images are shared, so each step starts from the state that earlier turns,
    // scales and the setMode left behind. The quad is 320 x 240 pixels whatever the image's size;
    // the 200 x 160 sprite clips it, hence spritePlain.
    const struct {
        const char* code;
        const std::vector<Uint32>& want;
    } steps[] = {
        {"g.clear() g.draw(large, 0, 0)", plain},
        {"g.draw(large, 160, 120, 0.5, 0.5) g.clear() g.draw(large, 0, 0)", plain},
        {"g.drawq(large, q, 100, 100, 1) g.clear() g.drawq(large, q, 0, 0)", plain},
        {"g.clear() g.drawq(small, q, 0, 0)", plain},
        {"g.clear() g.draw(small, 0, 0)", plain},
        {"g.clear() g.drawq(sprite, q, 0, 0)", spritePlain},
        {"g.draw(sprite, 10, 10, 1) g.clear() g.draw(sprite, 0, 0)", encoded},
        {"assert(g.setMode(320, 240)) g.clear() g.draw(large, 0, 0)", plain},
        {"g.clear() g.drawq(large, q, 0, 0)", plain},
        {"g.clear() g.draw(sprite, 0, 0)", encoded},
        {"g.clear() g.drawq(sprite, q, 0, 0)", spritePlain},
        {"g.clear() g.draw(small, 0, 0)", plain},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(run(step.code), "") << step.code;
        EXPECT_TRUE(screenful() == step.want) << step.code;
    }
}

TEST_F(GraphicsImages, ClippedImagesDrawAsSDLBlitsThem) {
    // Whole draws and quads of an opaque picture and of one with every
    // alpha, clipped by the picture and by the screen in every direction,
    // leave what SDL's own blit of a copy made by SDL_DisplayFormatAlpha
    // leaves. The translucent one is over sprite size, so that its whole
    // draws do not come from an encoded copy.
    const struct {
        const char* name;
        int w, h;
        bool opaque;
    } pictures[] = {{"opaque", 40, 30, true}, {"translucent", 300, 260, false}};
    for (const auto& p : pictures) {
        const std::string w = std::to_string(p.w), h = std::to_string(p.h);
        ASSERT_EQ(run("local d = jarn.image.newImageData(" + w + ", " + h + ") "
                      "d:mapPixel(function(x, y) return x * 6 % 256, y * 8 % 256, (x * y) % 256, " +
                      (p.opaque ? std::string("255") : std::string("(x * 5 + y * 3) % 256")) +
                      " end) img = g.newImage(d) g.setBackgroundColor(40, 80, 120)"),
                  "");
        SDL_Surface* made = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, p.w, p.h, 32, 0xff000000, 0xff0000,
                                                 0xff00, 0xff);
        ASSERT_NE(made, nullptr);
        // Must stay in step with the formulas in the script above, alpha included, as the
        // comparison is exact.
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                static_cast<Uint32*>(made->pixels)[y * p.w + x] = Uint32(x * 6 % 256) << 24 |
                                                                  Uint32(y * 8 % 256) << 16 |
                                                                  Uint32(x * y % 256) << 8 |
                                                                  (p.opaque ? 0xff : Uint32((x * 5 + y * 3) % 256));
        SDL_Surface* display = SDL_DisplayFormatAlpha(made);
        SDL_FreeSurface(made);
        ASSERT_NE(display, nullptr);
        // Viewports in units of the picture's size, so that both pictures
        // are clipped alike.
        const int W = p.w, H = p.h;
        // The viewport fields count only when whole is false. At (-50, 0) the 40-wide picture is
        // wholly off screen while the 300-wide one still shows 250 columns. The viewport at W + 10
        // starts beyond the picture and shows nothing. The one from (-W, -H) surrounds it, which
        // moves the opaque picture to (40, 30).
        const struct {
            int x, y;   // where it goes
            bool whole; // else the viewport
            int vx, vy, vw, vh;
        } cases[] = {
            {5, 5, true, 0, 0, 0, 0},
            {-10, -7, true, 0, 0, 0, 0},
            {300, 225, true, 0, 0, 0, 0},
            {-50, 0, true, 0, 0, 0, 0},
            {10, 10, false, 0, 0, 16, 16},
            {100, 100, false, W - 10, H - 10, 20, 20},
            {50, 50, false, -8, -4, 20, 20},
            {-5, -9, false, 10, 5, 16, 16},
            {310, 232, false, 10, 5, 16, 16},
            {20, 20, false, 65541, 0, 8, 8},
            {20, 20, false, W + 10, 0, 8, 8},
            {0, 0, false, -W, -H, 2 * W + 20, 2 * H + 40},
            {3, 7, false, 1, 2, 33, 17},
        };
        for (const auto& c : cases) {
            std::string call = c.whole ? "g.draw(img, " + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"
                                       : "g.drawq(img, g.newQuad(" + std::to_string(c.vx) + ", " +
                                             std::to_string(c.vy) + ", " + std::to_string(c.vw) + ", " +
                                             std::to_string(c.vh) + ", " + w + ", " + h + "), " +
                                             std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
            ASSERT_EQ(run("g.clear() " + call), "") << p.name << ": " << call;
            const std::vector<Uint32> drawn = screenful();
            SDL_FillRect(screen(), nullptr, rgb(40, 80, 120));
            // SDL_Rect has 16-bit fields, so the viewport x of 65541 becomes 65541 - 65536 = 5
            // here. The quad drawn by the script must wrap the same way to match.
            SDL_Rect from = {Sint16(c.vx), Sint16(c.vy), Uint16(c.vw), Uint16(c.vh)};
            SDL_Rect to = {Sint16(c.x), Sint16(c.y), 0, 0};
            // A null source rectangle means the whole surface. SDL stores the clipped result in
            // to, which is therefore rebuilt for each case.
            SDL_BlitSurface(display, c.whole ? nullptr : &from, screen(), &to);
            EXPECT_TRUE(screenful() == drawn) << p.name << ": " << call;
        }
        SDL_FreeSurface(display);
    }
}

// Uses the base fixture, since GraphicsImages opens a screen in SetUp; the helper script therefore
// has to be run here.
TEST_F(LuaGraphics, ImagesMadeBeforeAnyScreenDrawAsOnesMadeAfter) {
    // Made before a screen exists, an image keeps its pixels until its
    // first draw makes the copy in the screen's format: then it draws as
    // one made afterwards, opaque or not, whole, as a quad and turned.
    ASSERT_EQ(run(std::string(PICTURES) +
                  "function pattern(a) local d = jarn.image.newImageData(40, 30) "
                  "  d:mapPixel(function(x, y) return x * 6 % 256, y * 8 % 256, 90, a or (x * 7 + y) % 256 end) "
                  "  return d end "
                  "assert(not g.isCreated()) early = {g.newImage(pattern(255)), g.newImage(pattern())}"),
              "");
    open_screen();
    ASSERT_EQ(run("late = {g.newImage(pattern(255)), g.newImage(pattern())} q = g.newQuad(5, 5, 20, 20, 40, 30)"),
              "");
    const char* draws[] = {"g.draw(img, 10, 10)", "g.drawq(img, q, 100, 50)", "g.draw(img, 160, 120, 0.7, 1.5)",
                           "g.drawq(img, q, 200, 100, -1, 2, 1, 10, 10)"};
    // Lua tables count from 1: entry 1 is the opaque picture, entry 2 the one whose alpha varies
    // because pattern got no argument.
    for (int i = 1; i <= 2; ++i)
        for (const char* d : draws) {
            std::string which = "[" + std::to_string(i) + "] ";
            ASSERT_EQ(run("img = early" + which + "g.clear() " + d), "") << d;
            const std::vector<Uint32> drawn = screenful();
            ASSERT_EQ(run("img = late" + which + "g.clear() " + d), "") << d;
            EXPECT_TRUE(screenful() == drawn) << which << d;
            // Two blank screens would also be equal, so at least one pixel must differ from the
            // black background.
            EXPECT_NE(count(rgb(0, 0, 0)), 320 * 240) << which << d;
        }
}
