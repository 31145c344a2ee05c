/*
 * Checks how font bytes become glyph pictures: a Data goes into newRasterizer, the rasterizer
 * renders one GlyphData per character code, and a FontData gathers 256 of them. The two GlyphData
 * tests need no font, while the TrueType fixture acquires the module and loads Vera afresh for
 * each test. Objects are counted by reference, so a test releases what it makes, and some let go
 * early to see what is still held.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Data.h"
#include "runtime/Exception.h"
#include "runtime/bind.h"
#include "modules/font/FontData.h"
#include "modules/font/GlyphData.h"
#include "modules/font/freetype/FontModule.h"

using namespace jarn;
using namespace jarn::font;

namespace {

const char* const VERA = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf";

// A Data that owns a copy of its bytes.
struct Bytes : Data {
    std::vector<char> bytes;
    explicit Bytes(std::vector<char> b) : bytes(std::move(b)) {}
    // A const method has to hand out a writable pointer here, hence the cast. The vector is not
    // resized after construction, so the pointer holds as long as the object does.
    void* getPointer() const override { return const_cast<char*>(bytes.data()); }
    uint32_t getSize() const override { return uint32_t(bytes.size()); }
};

// The caller owns the one reference returned. A file that can't be opened gives zero bytes and no
// error.
Bytes* readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return new Bytes(std::vector<char>(std::istreambuf_iterator<char>(in), {}));
}

// A one-glyph bitmap font (the letter A at 5 pixels, 3 wide): FreeType gives
// its glyphs as one-bit bitmaps whose rows are padded to whole bytes.
const char* const BDF = "STARTFONT 2.1\n"
                        "FONT -jarn-test-medium-r-normal--5-50-75-75-c-40-iso8859-1\n"
                        "SIZE 5 75 75\n"
                        "FONTBOUNDINGBOX 3 5 0 0\n"
                        "STARTPROPERTIES 3\n"
                        "PIXEL_SIZE 5\n"
                        "FONT_ASCENT 5\n"
                        "FONT_DESCENT 0\n"
                        "ENDPROPERTIES\n"
                        "CHARS 1\n"
                        "STARTCHAR A\n"
                        "ENCODING 65\n"
                        "SWIDTH 800 0\n"
                        "DWIDTH 4 0\n"
                        "BBX 3 5 0 0\n"
                        "BITMAP\n"
                        "E0\n"
                        "A0\n"
                        "E0\n"
                        "A0\n"
                        "A0\n"
                        "ENDCHAR\n"
                        "ENDFONT\n";

// Holds one reference to the module and one to the Vera bytes during a test. A test may give up
// the module early if it sets the pointer to null, but vera must point to a live object when
// TearDown runs.
class TrueType : public ::testing::Test {
protected:
    void SetUp() override {
        module = static_cast<freetype::FontModule*>(Module::acquire(slot, bind_create_module<freetype::FontModule>));
        vera = readFile(VERA);
        // A missing font reads as zero bytes, so it is this check that notices it. A failure here
        // skips the test body, but TearDown still runs.
        ASSERT_EQ(vera->getSize(), 65932u) << "ttf-bitstream-vera is not installed";
    }
    void TearDown() override {
        vera->release();
        if (module)
            module->release();
    }
    // Static because acquire works on a shared pointer that outlives a single fixture object; it
    // is null again once the last reference to the module is gone.
    static Module* slot;
    freetype::FontModule* module = nullptr;
    Bytes* vera = nullptr;
};
Module* TrueType::slot = nullptr;

// Returns the message of the exception, or an empty string if the rasterizer could be made, in
// which case it is released at once.
std::string failure(freetype::FontModule* module, Data* data, int32_t size) {
    try {
        module->newRasterizer(data, size)->release();
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(GlyphData, PadsToPowersOfTwoWithZeroes) {
    struct Case {
        int32_t w, h, paddedW, paddedH;
    } cases[] = {{1, 1, 2, 2}, {3, 5, 4, 8}, {16, 16, 16, 16}, {17, 2, 32, 2}};
    // Each side grows on its own to the next power of two, but to no less than 2: 3 x 5 becomes 4
    // x 8, 17 x 2 becomes 32 x 2, and 16 x 16 stays.
    for (const Case& c : cases) {
        // GlyphMetrics takes the height before the width, then the advance and the two bearings.
        // Padding must leave those last three alone.
        GlyphData* g = new GlyphData('x', GlyphMetrics{c.h, c.w, 7, -1, 3, 0}, GlyphData::FORMAT_RGBA);
        memset(g->getPointer(), 0xab, size_t(c.w * c.h * 4));
        g->pad();
        EXPECT_TRUE(g->isPadded());
        EXPECT_EQ(g->getWidth(), c.paddedW);
        EXPECT_EQ(g->getHeight(), c.paddedH);
        EXPECT_EQ(g->getSize(), uint32_t(c.paddedW * c.paddedH * 4));
        EXPECT_EQ(g->getAdvance(), 7);
        EXPECT_EQ(g->getBearingX(), -1);
        EXPECT_EQ(g->getBearingY(), 3);
        const uint8_t* p = static_cast<const uint8_t*>(g->getPointer());
        // Padding widens the rows, so they have to move: at 3 x 5 a row goes from 12 to 16 bytes,
        // and the second one starts at byte 16 with four zero bytes before it.
        for (int32_t y = 0; y < c.paddedH; ++y)
            for (int32_t x = 0; x < c.paddedW * 4; ++x)
                ASSERT_EQ(p[y * c.paddedW * 4 + x], (y < c.h && x < c.w * 4) ? 0xab : 0) << c.w << "x" << c.h;
        g->release();
    }
    // Two bytes per pixel here, so 3 x 3 pads to 4 x 4 and takes 32 bytes.
    GlyphData* la = new GlyphData('l', GlyphMetrics{3, 3, 0, 0, 0, 0}, GlyphData::FORMAT_LUMINANCE_ALPHA);
    la->pad();
    EXPECT_EQ(la->getSize(), 4u * 4u * 2u);
    la->release();
}

TEST(GlyphData, WithoutSizeHasNoPixelsAndStaysUnpadded) {
    // A height of 0 is enough to leave the glyph without pixels. Its width then stays 5 and is not
    // rounded up to 8.
    GlyphData* g = new GlyphData(' ', GlyphMetrics{0, 5, 4, 0, 0, 0}, GlyphData::FORMAT_RGBA);
    g->pad();
    EXPECT_FALSE(g->isPadded());
    EXPECT_EQ(g->getWidth(), 5);
    EXPECT_EQ(g->getHeight(), 0);
    EXPECT_EQ(g->getSize(), 0u);
    EXPECT_EQ(g->getPointer(), nullptr);
    g->release();
}

TEST_F(TrueType, GlyphsAreWhitePaddedAndGrowWithTheSize) {
    int32_t lastWidth = 0;
    for (int32_t size : {8, 12, 14, 24, 48}) {
        Rasterizer* r = module->newRasterizer(vera, size);
        EXPECT_EQ(r->getNumGlyphs(), 256);
        // The conversion cuts off the fraction: a height of 14 gives 17.5 and so a line height of
        // 17.
        EXPECT_EQ(r->getLineHeight(), int32_t(r->getHeight() * 1.25));
        EXPECT_GT(r->getHeight(), size / 2);
        FontData* fd = module->newFontData(r);
        // The font data has to go on answering without the test's own reference to the rasterizer.
        r->release();
        EXPECT_EQ(fd->getSize(), 256u);
        int32_t width = 0;
        for (int code = 0; code < 256; ++code) {
            GlyphData* g = fd->getGlyphData(uint16_t(code));
            ASSERT_NE(g, nullptr);
            if (!g->getPointer())
                continue;
            EXPECT_TRUE(g->isPadded());
            // A power of two shares no bit with the number below it: 8 & 7 is 0, while 6 & 5 is 4.
            EXPECT_EQ(g->getWidth() & (g->getWidth() - 1), 0) << code;
            EXPECT_EQ(g->getHeight() & (g->getHeight() - 1), 0) << code;
            EXPECT_GE(g->getWidth(), 2);
            const uint8_t* p = static_cast<const uint8_t*>(g->getPointer());
            // Coverage is carried by the alpha byte alone, so a visible pixel is pure white.
            // Pixels with alpha 0 are skipped because the padding is zero in all four bytes.
            for (uint32_t i = 0; i < g->getSize(); i += 4)
                if (p[i + 3] != 0) {
                    ASSERT_TRUE(p[i] == 255 && p[i + 1] == 255 && p[i + 2] == 255) << code;
                }
        }
        // The summed advances must grow strictly from size to size; starting from 0, the first
        // size must already give a positive width.
        for (const char* c = "Hello, World"; *c; ++c)
            width += fd->getGlyphData(uint8_t(*c))->getAdvance();
        EXPECT_GT(width, lastWidth) << size;
        lastWidth = width;
        GlyphData* space = fd->getGlyphData(' ');
        EXPECT_EQ(space->getPointer(), nullptr);
        EXPECT_GT(space->getAdvance(), 0);
        fd->release();
    }
}

TEST_F(TrueType, RefusesBadSizesAndFiles) {
    const std::string range = "TrueTypeFont Loading error: font size %d is outside 1 to 1024\n";
    // 0 and 1025 lie just outside the two ends of the range.
    for (int32_t size : {0, -1, -12, 1025, 1 << 30}) {
        char expected[128];
        snprintf(expected, sizeof(expected), range.c_str(), size);
        EXPECT_EQ(failure(module, vera, size), expected);
    }
    const std::string badFile =
        "TrueTypeFont Loading error: FT_New_Face failed (there is probably a problem with your font file)\n";
    Bytes* empty = new Bytes({});
    // The first 100 bytes keep the genuine start of the font but cut off nearly all the rest.
    Bytes* junk = new Bytes(std::vector<char>(vera->bytes.begin(), vera->bytes.begin() + 100));
    EXPECT_EQ(failure(module, empty, 12), badFile);
    EXPECT_EQ(failure(module, junk, 12), badFile);
    // A refused call must give back any reference it took, which leaves just the test's own.
    EXPECT_EQ(empty->referenceCount(), 1);
    EXPECT_EQ(vera->referenceCount(), 1);
    empty->release();
    junk->release();
}

TEST_F(TrueType, OneBitBitmapsAreCopiedRowByRow) {
    Bytes* bdf = new Bytes(std::vector<char>(BDF, BDF + strlen(BDF)));
    // A bitmap font has fixed sizes, and this one has only 5 pixels, so 12 fails after the file
    // itself has loaded.
    EXPECT_EQ(failure(module, bdf, 12), "TrueTypeFont Loading error: FT_Set_Pixel_Sizes failed\n");
    Rasterizer* r = module->newRasterizer(bdf, 5);
    GlyphData* a = module->newGlyphData(r, 'A');
    ASSERT_NE(a->getPointer(), nullptr);
    EXPECT_EQ(a->getWidth(), 4);
    EXPECT_EQ(a->getHeight(), 8);
    EXPECT_EQ(a->getAdvance(), 4);
    // Each bitmap byte is read from its top bit: E0 is 1110 0000 and gives three set pixels, A0 is
    // 1010 0000 and gives two with a gap. The fourth column and last three rows are padding.
    const char* rows[] = {"###.", "#.#.", "###.", "#.#.", "#.#.", "....", "....", "...."};
    const uint8_t* p = static_cast<const uint8_t*>(a->getPointer());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(p[(y * 4 + x) * 4 + 3], rows[y][x] == '#' ? 255 : 0) << x << "," << y;
    a->release();
    r->release();
    bdf->release();
}

// A damaged font can give a glyph a box of thousands of pixels; such a box
// is refused before any pixels are made, while every glyph of a real font
// passes at the smallest and a large size.
TEST_F(TrueType, RefusesGlyphsFarLargerThanTheSize) {
    // Only the box of the glyph is huge; the font's own bounding box stays 3 x 5. The rasterizer
    // can therefore be made, and the refusal has to come from newGlyphData.
    std::string bdf = "STARTFONT 2.1\nFONT -jarn-test-medium-r-normal--5-50-75-75-c-40-iso8859-1\nSIZE 5 75 75\n"
                      "FONTBOUNDINGBOX 3 5 0 0\nSTARTPROPERTIES 3\nPIXEL_SIZE 5\nFONT_ASCENT 5\nFONT_DESCENT 0\n"
                      "ENDPROPERTIES\nCHARS 1\nSTARTCHAR huge\nENCODING 65\nSWIDTH 800 0\nDWIDTH 4 0\n"
                      "BBX 200 200 0 0\nBITMAP\n";
    // Fifty hex digits are 25 bytes, or 200 bits: one full row of the glyph.
    for (int row = 0; row < 200; ++row)
        bdf += std::string(50, 'F') + "\n";
    bdf += "ENDCHAR\nENDFONT\n";
    Bytes* data = new Bytes(std::vector<char>(bdf.begin(), bdf.end()));
    Rasterizer* r = module->newRasterizer(data, 5);
    try {
        module->newGlyphData(r, 'A')->release();
        ADD_FAILURE() << "a glyph of 200 x 200 pixels at size 5 was made";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "TrueTypeFont Loading vm->error: glyph 65 is too large\n");
    }
    r->release();
    data->release();

    for (int32_t size : {1, 200}) {
        Rasterizer* vr = module->newRasterizer(vera, size);
        for (int code = 0; code < 256; ++code)
            EXPECT_NO_THROW(module->newGlyphData(vr, uint16_t(code))->release()) << size << " " << code;
        vr->release();
    }
}

TEST_F(TrueType, RasterizerKeepsTheModuleAndItsDataAlive) {
    Rasterizer* r = module->newRasterizer(vera, 12);
    module->release();
    module = nullptr;
    EXPECT_NE(slot, nullptr);
    // From here on the rasterizer alone keeps the module and the font bytes, and it must still be
    // able to render.
    vera->release();
    vera = nullptr;
    GlyphData* g = r->getGlyphData('g');
    EXPECT_NE(g->getPointer(), nullptr);
    g->release();
    r->release();
    EXPECT_EQ(slot, nullptr);
    // TearDown releases vera without a null check, so it needs a live object again.
    vera = readFile(VERA);
}

TEST_F(TrueType, ThreadsRenderAtOnce) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes its own element without a lock and
    // nothing is reallocated. The index is captured by value because the loop goes on changing it.
    std::vector<int32_t> heights(4);
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            Rasterizer* r = module->newRasterizer(vera, 10 + i);
            FontData* fd = module->newFontData(r);
            heights[i] = fd->getHeight();
            fd->release();
            r->release();
        });
    for (std::thread& t : threads)
        t.join();
    // Neighbouring sizes may round to the same height, so equal values pass.
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(heights[i], heights[i - 1]);
}
