#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "modules/font/FontData.h"
#include "modules/font/ImageRasterizer.h"
#include "modules/image/sdl/ImageData.h"

using namespace jarn;
using namespace jarn::font;

namespace {

const uint32_t S = 0xff00ffff; // the separator: opaque magenta
const uint32_t A = 0xff0000ff; // opaque red
const uint32_t B = 0x00ff00ff; // opaque green

image::ImageData* strip(const std::vector<uint32_t>& row, int height = 1) {
    image::ImageData* image = new image::sdl::ImageData(int32_t(row.size()), height);
    uint32_t* p = static_cast<uint32_t*>(image->getPointer());
    for (int y = 0; y < height; ++y)
        for (size_t x = 0; x < row.size(); ++x)
            p[y * row.size() + x] = row[x];
    return image;
}

std::vector<uint16_t> codes(const std::string& s) { return std::vector<uint16_t>(s.begin(), s.end()); }

// A glyph's padded width (0 without pixels) and advance.
struct Glyph {
    int32_t width, advance;
};

Glyph glyphOf(const Rasterizer* r, uint16_t code) {
    GlyphData* g = r->getGlyphData(code);
    Glyph out{g->getPointer() ? g->getWidth() : 0, g->getAdvance()};
    g->release();
    return out;
}

class ImageFont : public ::testing::Test {
protected:
    void SetUp() override { SDL_Init(0); }
};

} // namespace

TEST_F(ImageFont, CutsGlyphsAtSeparatorRuns) {
    // S A A S S B B B S
    struct Case {
        std::string glyphs;
        int32_t xAdvance, yAdvance, zAdvance;
    } cases[] = {
        {"xy", 4, 3, 0},  // the list is used up after y: its spacing stays 0
        {"xyz", 4, 4, 0}, // the row ends in one separator pixel; z has no run
    };
    for (const Case& c : cases) {
        image::ImageData* image = strip({S, A, A, S, S, B, B, B, S});
        std::vector<uint16_t> list = codes(c.glyphs);
        ImageRasterizer* r = new ImageRasterizer(image, list.data(), int32_t(list.size()));
        EXPECT_EQ(r->getHeight(), 1);
        EXPECT_EQ(r->getLineHeight(), 1);
        EXPECT_EQ(r->getNumGlyphs(), int32_t(list.size()));
        EXPECT_EQ(glyphOf(r, 'x').advance, c.xAdvance) << c.glyphs;
        EXPECT_EQ(glyphOf(r, 'y').advance, c.yAdvance) << c.glyphs;
        EXPECT_EQ(glyphOf(r, 'z').advance, c.zAdvance) << c.glyphs;
        // Padded to 2 x 2 and 4 x 2, the pixels first, as R, G, B, A bytes.
        GlyphData* x = r->getGlyphData('x');
        ASSERT_EQ(x->getSize(), 2u * 2u * 4u);
        const uint8_t* p = static_cast<const uint8_t*>(x->getPointer());
        EXPECT_EQ(std::vector<uint8_t>(p, p + 8), (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));
        EXPECT_EQ(std::vector<uint8_t>(p + 8, p + 16), std::vector<uint8_t>(8, 0));
        x->release();
        EXPECT_EQ(glyphOf(r, 'y').width, 4);
        // Every separator pixel of the picture is now fully transparent.
        const uint32_t* words = static_cast<const uint32_t*>(image->getPointer());
        for (int i : {0, 3, 4, 8})
            EXPECT_EQ(words[i], 0u);
        EXPECT_EQ(words[1], A);
        r->release();
        image->release();
    }
}

TEST_F(ImageFont, StaysInsideItsTables) {
    image::ImageData* image = strip({S, A, S, B, S, A, S}, 3);
    // Codes of 256 and more take their run and keep nothing; later codes
    // still get theirs.
    std::vector<uint16_t> list = {300, 'b', 65535};
    ImageRasterizer* r = new ImageRasterizer(image, list.data(), 3);
    EXPECT_EQ(glyphOf(r, 'b').advance, 2);
    for (uint16_t code : {256, 300, 65535}) {
        GlyphData* g = r->getGlyphData(code);
        EXPECT_EQ(g->getPointer(), nullptr) << code;
        EXPECT_EQ(g->getAdvance(), 0) << code;
        EXPECT_EQ(g->getHeight(), 3) << code;
        g->release();
    }
    FontData* fd = new FontData(r);
    EXPECT_EQ(fd->getGlyphData('a')->getPointer(), nullptr);
    EXPECT_NE(fd->getGlyphData('b')->getPointer(), nullptr);
    EXPECT_EQ(fd->getGlyphData(256), nullptr);
    fd->release();
    r->release();

    // A list longer than 256 takes at most 256 glyphs but reports its length.
    std::vector<uint16_t> many(300, 'q');
    r = new ImageRasterizer(image, many.data(), 300);
    EXPECT_EQ(r->getNumGlyphs(), 300);
    r->release();
    image->release();
}

TEST_F(ImageFont, SeparatorFoundNowhereElseMakesOneGlyph) {
    image::ImageData* image = strip({S, A, A, B, A});
    std::vector<uint16_t> list = codes("m");
    ImageRasterizer* r = new ImageRasterizer(image, list.data(), 1);
    EXPECT_EQ(glyphOf(r, 'm').advance, 4);
    r->release();
    // Made again from the same picture, the cleared pixel 0 is the
    // separator: nothing in row 0 matches it now, so again one glyph.
    r = new ImageRasterizer(image, list.data(), 1);
    EXPECT_EQ(glyphOf(r, 'm').advance, 4);
    r->release();
    image->release();

    image::ImageData* empty = strip({}, 0);
    r = new ImageRasterizer(empty, list.data(), 1);
    EXPECT_EQ(r->getHeight(), 0);
    EXPECT_EQ(glyphOf(r, 'm').advance, 0);
    r->release();
    empty->release();
}
