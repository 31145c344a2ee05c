/*
 * Checks text drawing by running Lua chunks and reading back the pixels they leave on the screen.
 * GraphicsText installs a tiny image font of solid boxes in distinct colours, so the bounding box
 * of a colour tells where its glyph landed. GraphicsBuiltinFont sets no font, which lets its tests
 * watch the default one arrive. The last test goes beneath Lua and compares a glyph's own drawing
 * with a plain SDL blit of its whole bitmap.
 */
#include "graphics_harness.h"

using jarn_test::LuaGraphics;

namespace {

// An image font made in Lua: 4 pixels high, the glyphs of " abcdz" each 6
// wide and followed by 4 separator pixels (so they advance by 10), except
// z, the last, which advances by 6. a is red, b green, c blue, d white;
// the space is transparent and draws nothing.
const char* const STRIP = R"(
    local widths = 1 + 6 * 10 + 6
    local strip = jarn.image.newImageData(widths, 4)
    local colours = { {0, 0, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                      {255, 255, 255, 255}, {255, 255, 0, 255} }
    for y = 0, 3 do
        for x = 0, widths - 1 do strip:setPixel(x, y, 255, 0, 255, 255) end
        for g, c in ipairs(colours) do
            for x = 0, 5 do strip:setPixel(1 + (g - 1) * 10 + x, y, c[1], c[2], c[3], c[4]) end
        end
    end
    font = jarn.graphics.newImageFont(strip, " abcdz")
    jarn.graphics.setFont(font)
    jarn.graphics.setColor(0, 0, 255, 255)
)";

// STRIP leaves its font in the Lua global `font`, which MeasuresText reads, and sets the drawing
// colour to blue, a colour neither 'a' nor 'b' has.
class GraphicsText : public LuaGraphics {
protected:
    // A failed ASSERT in here makes googletest skip the test body, so no case draws without the
    // image font.
    void SetUp() override {
        LuaGraphics::SetUp();
        ASSERT_EQ(run("require('jarn.filesystem') require('jarn.font')"), "");
        open_screen();
        ASSERT_EQ(run(STRIP), "");
    }
    // Clears the screen and runs the drawing code.
    void draw(const std::string& code) {
        // Clearing first keeps the ink of the previous case out of the next box. A failed ASSERT
        // leaves only this helper, so the caller still goes on to its box checks.
        ASSERT_EQ(run("jarn.graphics.clear() " + code), "") << code;
    }
    // Corners are inclusive: a 6 x 4 glyph at (10, 24) is {10, 24, 15, 27}. A colour that must not
    // appear is written {1 << 30, 1 << 30, -1, -1}, a minimum above and a maximum below any pixel.
    void expectBox(Uint32 colour, Box want, const std::string& what) {
        Box got = box(colour);
        EXPECT_EQ(got.x0, want.x0) << what;
        EXPECT_EQ(got.y0, want.y0) << what;
        EXPECT_EQ(got.x1, want.x1) << what;
        EXPECT_EQ(got.y1, want.y1) << what;
    }
    Uint32 red() { return rgb(255, 0, 0); }
    Uint32 green() { return rgb(0, 255, 0); }
    Uint32 blue() { return rgb(0, 0, 255); }
    Uint32 white() { return rgb(255, 255, 255); }
};

} // namespace

// Each case gives the boxes of 'a' (red) and 'b' (green). For 'ab' at (10, 20), a covers columns
// 10 to 15 and b starts one advance later, at 20; both have their top row at 20 + 4 = 24. The
// extra numbers passed to print1 leave the glyphs upright and 6 x 4.
TEST_F(GraphicsText, PlacesGlyphsByAdvanceOneFontHeightDown) {
    struct Case {
        const char* code;
        Box redBox, greenBox;
    } cases[] = {
        // The glyph tops lie one font height (4) below y.
        {"jarn.graphics.print('ab', 10, 20)", {10, 24, 15, 27}, {20, 24, 25, 27}},
        {"jarn.graphics.print(' a b', 0, 0)", {10, 4, 15, 7}, {30, 4, 35, 7}},
        // A zero byte ends the text.
        {"jarn.graphics.print('a\\0b', 0, 0)", {0, 4, 5, 7}, {1 << 30, 1 << 30, -1, -1}},
        // Places wrap at 16 bits, near and far (2^23 + 10) alike.
        {"jarn.graphics.print('ab', 65546, 65556)", {10, 24, 15, 27}, {20, 24, 25, 27}},
        {"jarn.graphics.print('ab', 8388618, -65516)", {10, 24, 15, 27}, {20, 24, 25, 27}},
        // Line feeds start lines one font height apart.
        {"jarn.graphics.print('a\\nb', 0, 0)", {0, 4, 5, 7}, {0, 8, 5, 11}},
        {"jarn.graphics.print('\\n\\na', 3, 0)", {3, 12, 8, 15}, {1 << 30, 1 << 30, -1, -1}},
        // With an angle the text is one line; the line feed has no glyph.
        {"jarn.graphics.print('a\\nb', 0, 0, 0)", {0, 4, 5, 7}, {10, 4, 15, 7}},
        {"jarn.graphics.print1('ab', 2.9, 0.9, 1, 2, 3)", {2, 4, 7, 7}, {12, 4, 17, 7}},
    };
    // The wrapping cases all land on (10, 20): 65546 - 65536 = 10, 65556 - 65536 = 20, 8388618 -
    // 128 * 65536 = 10 and -65516 + 65536 = 20.
    for (const Case& c : cases) {
        draw(c.code);
        expectBox(red(), c.redBox, c.code);
        expectBox(green(), c.greenBox, c.code);
        // The drawing colour (blue) does not tint the glyphs.
        EXPECT_EQ(count(blue()), 0) << c.code;
    }
}

// Tells truncating the corner apart from truncating the ink's position. At x = -0.5 the corner
// becomes 0 and the ink starts at 1, whereas adding the offset first would give 0.5 and so column
// 0. At x = -1.5 the corner becomes -1 and the ink starts at 0. The same holds for y once the font
// height of 4 is added: -5.5 + 4 = -1.5 gives -1.
TEST_F(GraphicsText, GlyphCornersAreTruncatedBeforeTheirInk) {
    // One glyph, 3 x 4, whose first column and first row are transparent:
    // its red ink starts one pixel right of and below its corner.
    ASSERT_EQ(run(R"(
        local strip = jarn.image.newImageData(4, 4)
        for y = 0, 3 do
            strip:setPixel(0, y, 255, 0, 255, 255)
            for x = 1, 3 do
                if x > 1 and y > 0 then strip:setPixel(x, y, 255, 0, 0, 255) end
            end
        end
        jarn.graphics.setFont(jarn.graphics.newImageFont(strip, "x"))
    )"),
              "");
    struct Case {
        const char* code;
        Box redBox;
    } cases[] = {
        {"jarn.graphics.print('x', 0, -4)", {1, 1, 2, 3}},
        // A corner of -0.5 is truncated toward zero to 0.
        {"jarn.graphics.print('x', -0.5, -4.5)", {1, 1, 2, 3}},
        {"jarn.graphics.print('x', -1.5, -5.5)", {0, 0, 1, 2}},
        {"jarn.graphics.print('x', 10.9, -3.1)", {11, 1, 12, 3}},
    };
    for (const Case& c : cases) {
        draw(c.code);
        expectBox(red(), c.redBox, c.code);
    }
}

TEST_F(GraphicsText, WrapsAndAlignsLines) {
    // Every advance is 10; with wrap 45 each word gets its own line.
    draw("jarn.graphics.printf('aa bb cc dd', 0, 0, 45)");
    expectBox(red(), {0, 4, 15, 7}, "line 0");
    expectBox(green(), {0, 8, 15, 11}, "line 1");
    expectBox(rgb(255, 255, 0), {1 << 30, 1 << 30, -1, -1}, "no z");
    // 'dd' is two boxes of 6 x 4 with their top at 4 + 3 * 4 = 16. The bounds of count end one
    // past the last column and row.
    EXPECT_EQ(count(white(), 0, 16, 320, 20), 6 * 4 * 2) << "line 3";

    struct Case {
        const char* code;
        Box redBox;
    } cases[] = {
        {"jarn.graphics.printf('aa', 0.5, 0, 100)", {0, 4, 15, 7}},
        {"jarn.graphics.printf('aa', 0.5, 0, 100, 'left')", {0, 4, 15, 7}},
        // The line is 20 wide: 80 to spare.
        {"jarn.graphics.printf('aa', 0, 0, 100, 'right')", {80, 4, 95, 7}},
        // Centred lines are moved to whole pixels, their y as well.
        {"jarn.graphics.printf('aa', 0.5, 0.5, 100, 'center')", {41, 5, 56, 8}},
        // A word wider than wrap stays whole.
        {"jarn.graphics.printf('aaaa', 0, 0, 5)", {0, 4, 35, 7}},
        // An empty line still takes its place.
        {"jarn.graphics.printf('\\n\\naa', 0, 0, 100)", {0, 12, 15, 15}},
        {"jarn.graphics.printf('aa\\0 bb', 0, 0, 10)", {0, 4, 15, 7}},
    };
    // For the centred case the spare 80 is halved: 0.5 + 40 = 40.5 becomes 41, and y = 0.5 becomes
    // 1, which puts the top row at 5. Left-aligned text at 0.5 is truncated to 0 instead.
    for (const Case& c : cases) {
        draw(c.code);
        expectBox(red(), c.redBox, c.code);
    }
    draw("jarn.graphics.printf('a\\n\\nb', 0, 0, 100)");
    expectBox(green(), {0, 12, 5, 15}, "b on line 2");
    EXPECT_EQ(run("jarn.graphics.printf('a', 0, 0, 10, 'justify')"), "[string \"test\"]:1: Incorrect alignment: justify");
    // This call passes seven arguments; print1 with six is accepted in
    // PlacesGlyphsByAdvanceOneFontHeightDown.
    EXPECT_EQ(run("jarn.graphics.print1('a', 0, 0, 0, 1, 1, 1)"), "[string \"test\"]:1: Incorrect number of parameters");
}

// 'abz' measures 10 + 10 + 6 = 26, since z has no separator after it. getWrap returns a width and
// a line count. For 'aa bb cc dd' at 45 these are 50, the width of 'aa bb', and 3, while printf
// puts the same text on four lines, so its layout cannot be read off getWrap.
TEST_F(GraphicsText, MeasuresText) {
    struct Case {
        const char* expression;
        double value;
    } cases[] = {
        {"font:getWidth('')", 0},
        {"font:getWidth('ab')", 20},
        {"font:getWidth('abz')", 26},
        {"font:getWidth('a\\0bbbb')", 10},
        {"select(1, font:getWrap('aa bb cc dd', 45))", 50},
        {"select(2, font:getWrap('aa bb cc dd', 45))", 3},
        {"select(1, font:getWrap('', 45))", 0},
        {"select(2, font:getWrap('', 45))", 0},
        {"select(2, font:getWrap('aaaa', 5))", 1},
        {"font:getLineHeight()", 1.25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.expression), c.value) << c.expression;
    // The reported height is the glyph height divided by the factor: 4 / 1.25 = 3.2, and 4 / 2 = 2
    // after setLineHeight(2). The comparison is a near one because 3.2 has no exact binary form.
    EXPECT_NEAR(eval("font:getHeight()"), 3.2, 1e-6);
    // The factor changes only the height reported, never the line step.
    ASSERT_EQ(run("font:setLineHeight(2)"), "");
    EXPECT_NEAR(eval("font:getHeight()"), 2.0, 1e-6);
    // The second line still has its top at 4 + 4 = 8, as it had with the factor 1.25.
    draw("jarn.graphics.print('\\na', 0, 0)");
    expectBox(red(), {0, 8, 5, 11}, "line step after setLineHeight");
}

namespace {

// Leaves out the image font on purpose: the first test needs a state in which no font has been
// set.
class GraphicsBuiltinFont : public LuaGraphics {
protected:
    void SetUp() override {
        LuaGraphics::SetUp();
        ASSERT_EQ(run("require('jarn.filesystem') require('jarn.font')"), "");
        open_screen();
    }
};

} // namespace

// print starts out as a different function from print1. Its first call sets a font and leaves
// jarn.graphics.print equal to print1, so later calls go straight there; printf does the same with
// printf1.
TEST_F(GraphicsBuiltinFont, FirstPrintSetsTheDefaultFontAndStepsAside) {
    // select('#') counts results, so getFont must return nothing at all; a nil would count as 1.
    EXPECT_EQ(eval("select('#', jarn.graphics.getFont())"), 0);
    EXPECT_EQ(eval("jarn.graphics.print == jarn.graphics.print1 and 1 or 0"), 0);
    ASSERT_EQ(run("jarn.graphics.print('Hello', 10, 10)"), "");
    EXPECT_EQ(eval("jarn.graphics.print == jarn.graphics.print1 and 1 or 0"), 1);
    // The default font is recognised by its measures, which must equal those of newFont(12).
    EXPECT_EQ(eval("jarn.graphics.getFont():getWidth('Hello')"), eval("jarn.graphics.newFont(12):getWidth('Hello')"));
    EXPECT_EQ(eval("jarn.graphics.getFont():getHeight()"), eval("jarn.graphics.newFont(12):getHeight()"));
    // printf steps aside too, and keeps the font print set.
    ASSERT_EQ(run("first = jarn.graphics.getFont():getWidth('x') jarn.graphics.printf('Hello', 0, 0, 100)"), "");
    EXPECT_EQ(eval("jarn.graphics.printf == jarn.graphics.printf1 and 1 or 0"), 1);
    EXPECT_EQ(eval("jarn.graphics.getFont():type() == 'Font' and 1 or 0"), 1);
}

TEST_F(GraphicsBuiltinFont, SizesGrowAndTextKeepsItsOwnColour) {
    double last = 0;
    // Keep the sizes ascending, since each width must exceed the one before it.
    for (int size : {8, 12, 14, 20, 32}) {
        double w = eval("jarn.graphics.newFont(" + std::to_string(size) + "):getWidth('Hello, World')");
        EXPECT_GT(w, last) << size;
        last = w;
    }
    // A red drawing colour would show up as red and blue values that differ.
    EXPECT_EQ(run("jarn.graphics.setFont(24) jarn.graphics.setColor(255, 0, 0, 255)"
                  "jarn.graphics.clear() jarn.graphics.print('HWX', 5, 5)"),
              "");
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            Uint32 p = pixel(x, y);
            // Splits the 16-bit pixel into 5 bits of red, 6 of green and 5 of blue. Green is
            // halved below to compare it with red: white is 31, 63, 31, and 63 / 2 = 31. The
            // allowance of 1 covers the different rounding of the two depths.
            int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            if (p == 0)
                continue;
            ++inked;
            // Grey: white glyphs blended onto black, never tinted red.
            EXPECT_EQ(r, b) << x << "," << y;
            EXPECT_LE(std::abs(g / 2 - r), 1) << x << "," << y;
        }
    EXPECT_GT(inked, 100);
    // Fully white pixels show that the glyph cores are opaque and not only faint edges.
    EXPECT_GT(count(rgb(255, 255, 255), 0, 0, 120, 60), 50);
    // With a Font as first argument the 99 has no effect: the width must still be that of size 10.
    EXPECT_EQ(run("jarn.graphics.setFont(jarn.graphics.newFont(10), 99)"), "");
    EXPECT_EQ(eval("jarn.graphics.getFont():getWidth('Hello')"), eval("jarn.graphics.newFont(10):getWidth('Hello')"));
}

TEST_F(GraphicsBuiltinFont, RefusesWhatIsNoFont) {
    struct Case {
        const char* code;
        const char* error;
    } cases[] = {
        {"jarn.graphics.setFont1(nil)", "Incorrect parameter type: expected userdata."},
        {"jarn.graphics.newFont1(jarn.graphics.newQuad(0, 0, 1, 1, 1, 1), 12)", "Incorrect parameter type: expected FontData"},
        {"jarn.graphics.newFont(0)", "TrueTypeFont Loading error: font size 0 is outside 1 to 1024\n"},
        {"jarn.graphics.newFont(bytes('junk'), 12)",
         "TrueTypeFont Loading error: FT_New_Face failed (there is probably a problem with your font file)\n"},
        {"jarn.graphics.newImageFont(jarn.graphics.newQuad(0, 0, 1, 1, 1, 1), 'a')",
         "Incorrect parameter type: expected FontData"},
    };
    // The message is searched for and not compared whole, because run's text can put a chunk name
    // and line before it.
    for (const Case& c : cases) {
        std::string e = run(c.code);
        EXPECT_NE(e.find(c.error), std::string::npos) << c.code << ": " << e;
    }
    // A missing size or glyph string reaches the font module as nil.
    const Case missing[] = {
        {"jarn.graphics.newFont1(bytes('junk'))", "bad argument #2 to '?' (number expected, got nil)"},
        {"jarn.graphics.newImageFont(jarn.image.newImageData(2, 2))", "bad argument #2 to '?' (string expected, got nil)"},
    };
    // Lua writes '?' in an argument error when it finds no name for the called function.
    for (const Case& c : missing) {
        std::string e = run(c.code);
        EXPECT_NE(e.find(c.error), std::string::npos) << c.code << ": " << e;
    }
}

#include <vector>

#include "modules/font/FontData.h"
#include "modules/graphics/sdl/Glyph.h"

// Every glyph that has a bitmap is drawn twice over the same background, once by Glyph::draw and
// once by SDL from the full bitmap, and the two results must match pixel for pixel.
TEST_F(GraphicsBuiltinFont, InkedRectangleBlitsLikeThePaddedSquare) {
    // Needs Vera.ttf at this path; without it io.open gives nil and the chunk fails here.
    ASSERT_EQ(run("local b = jarn.filesystem.newFileData(io.open('/usr/share/fonts/truetype/ttf-bitstream-vera/"
                  "Vera.ttf', 'rb'):read('*a'), 'Vera.ttf')"
                  "fd = jarn.font.newFontData(jarn.font.newRasterizer(b, 20))"),
              "");
    lua_getglobal(L, "fd");
    jarn::font::FontData* fd = jarn::bind_check_object<jarn::font::FontData>(L, -1, "FontData", jarn::FONT_DATA_T);
    // The global `fd` still refers to the object, so Lua does not collect it while the pointer is
    // in use.
    lua_pop(L, 1);

    SDL_Surface* s = screen();
    // A pattern that varies from pixel to pixel exposes blending errors a flat colour could hide.
    // pitch counts bytes, so the row is found on a Uint8 pointer before the cast to 16-bit pixels.
    auto background = [&] {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                    Uint16(x * 977 + y * 313);
    };
    auto snapshot = [&] {
        std::vector<Uint16> copy;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                copy.push_back(Uint16(pixel(x, y)));
        return copy;
    };
    background();
    const std::vector<Uint16> plain = snapshot();
    int drawn = 0;
    for (int code = 0; code < 256; ++code) {
        jarn::font::GlyphData* g = fd->getGlyphData(uint16_t(code));
        if (!g->getPointer())
            continue;
        jarn::graphics::sdl::Glyph* glyph = new jarn::graphics::sdl::Glyph(g);
        glyph->load();
        background();
        // The place must be the same as in `to` below.
        glyph->draw(7, 9, 0, 1, 1, 0, 0);
        std::vector<Uint16> inked = snapshot();
        glyph->release();

        // SDL does not copy these pixels: they stay the property of `g`, and freeing `whole`
        // leaves them alone. The masks describe bytes in the order r, g, b, a on a little-endian
        // machine.
        SDL_Surface* whole = SDL_CreateRGBSurfaceFrom(g->getPointer(), g->getWidth(), g->getHeight(), 32,
                                                      g->getWidth() * 4, 0xff, 0xff00, 0xff0000, 0xff000000);
        SDL_SetAlpha(whole, SDL_SRCALPHA, 255);
        SDL_Surface* display = SDL_DisplayFormatAlpha(whole);
        // Painted again, or the blit would blend over the first drawing.
        background();
        SDL_Rect to = {7, 9, 0, 0};
        SDL_BlitSurface(display, nullptr, s, &to);
        SDL_FreeSurface(display);
        SDL_FreeSurface(whole);
        ASSERT_EQ(inked, snapshot()) << "code " << code;
        // Counts glyphs that changed the background. Two blank drawings would agree as well, so
        // the total shows that enough glyphs were really compared.
        drawn += inked != plain;
    }
    EXPECT_GT(drawn, 150);
}
