#include "graphics_harness.h"

using jarn_test::LuaGraphics;

typedef LuaGraphics ImageDataScript;

// Each chunk must run without error; its asserts are the checks.
TEST_F(ImageDataScript, ReadsWritesAndMapsPixels) {
    const char* chunks[] = {
        // blank images are transparent black; empty ones have no pixels
        "local d = jarn.image.newImageData(3, 2) assert(d:getWidth() == 3 and d:getHeight() == 2) "
        "assert(d:getSize() == 24 and #d:getString() == 24) "
        "local r, g, b, a = d:getPixel(2, 1) assert(r == 0 and g == 0 and b == 0 and a == 0) "
        "assert(d:type() == 'ImageData' and d:typeOf('Data'))",
        "local d = jarn.image.newImageData(0, 0) assert(d:getSize() == 0 and d:getString() == '') "
        "d:mapPixel(function() error('called') end) assert(not pcall(d.getPixel, d, 0, 0))",
        "local d = jarn.image.newImageData(5, 0) assert(d:getSize() == 0)",
        // channels wrap modulo 256; the word lies in memory as a, b, g, r
        "local d = jarn.image.newImageData(1, 1) d:setPixel(0, 0, 256, -1, 300, 511) "
        "local r, g, b, a = d:getPixel(0, 0) assert(r == 0 and g == 255 and b == 44 and a == 255) "
        "d:setPixel(0, 0, 1, 2, 3, 4) assert(d:getString() == '\\4\\3\\2\\1')",
        // mapPixel visits columns outer, rows inner; no results give zeros
        "local d = jarn.image.newImageData(2, 2) d:setPixel(1, 0, 9, 9, 9, 9) local seen = {} "
        "d:mapPixel(function(x, y, r) seen[#seen + 1] = x .. ',' .. y .. ',' .. r end) "
        "assert(table.concat(seen, ' ') == '0,0,0 0,1,0 1,0,9 1,1,0', table.concat(seen, ' ')) "
        "local r, g, b, a = d:getPixel(1, 0) assert(r + g + b + a == 0) "
        "d:mapPixel(function(x, y) return x * 100 + 300, y, 7 end) "
        "r, g, b, a = d:getPixel(1, 1) assert(r == 144 and g == 1 and b == 7 and a == 0)",
        // a width and height given as a numeric string take the size form
        "local ok, e = pcall(jarn.image.newImageData, '12') assert(e:find('bad argument #2'), e)",
        // encoded data is empty, tagged with its format
        "local d = jarn.image.newImageData(1, 1) local e = jarn.image.newEncodedImageData(d, 'bmp') "
        "assert(e:getSize() == 0 and e:getFormat() == 'bmp' and e:type() == 'EncodedImageData') "
        "assert(d:encode('tga'):getFormat() == 'tga')",
    };
    for (const char* c : chunks)
        EXPECT_EQ(run(c), "") << c;
}

TEST_F(ImageDataScript, PastesClippedRectangles) {
    const char* chunks[] = {
        "src = jarn.image.newImageData(4, 4) src:mapPixel(function(x, y) return x, y, 1, 255 end) "
        "function at(d, x, y) local r, g, b, a = d:getPixel(x, y) return r .. ',' .. g .. ',' .. a end",
        // a negative dx copies only the columns that land inside
        "local d = jarn.image.newImageData(4, 4) d:paste(src, -2, 0) "
        "assert(at(d, 0, 0) == '2,0,255' and at(d, 1, 3) == '3,3,255' and at(d, 2, 0) == '0,0,0')",
        // a larger source pastes the part that fits; a sub-rectangle by sx..sh
        "local d = jarn.image.newImageData(2, 2) d:paste(src, 0, 0) assert(at(d, 1, 1) == '1,1,255') "
        "local e = jarn.image.newImageData(4, 4) e:paste(src, 1, 1, 2, 2, 1, 2) "
        "assert(at(e, 1, 1) == '2,2,255' and at(e, 1, 2) == '2,3,255' and at(e, 2, 1) == '0,0,0' and "
        "       at(e, 1, 3) == '0,0,0')",
        // huge or empty rectangles return at once
        "local d = jarn.image.newImageData(4, 4) d:paste(src, 0, 0, 0, 0, 2147483647, 2147483647) "
        "assert(at(d, 3, 3) == '3,3,255') d:paste(src, 2147483647, -2147483648) d:paste(src, 0, 0, 0, 0, -5, 3) "
        "d:paste(src, -2147483648, 0, 2147483647, 0)",
        // pasting an image onto itself walks rows top down, left to right
        "local d = jarn.image.newImageData(4, 1) d:mapPixel(function(x) return x, 0, 0, 0 end) "
        "d:paste(d, 1, 0, 0, 0, 3, 1) assert(at(d, 3, 0) == '0,0,0' and at(d, 1, 0) == '0,0,0')",
    };
    for (const char* c : chunks)
        EXPECT_EQ(run(c), "") << c;
}

TEST_F(ImageDataScript, RejectsBadArguments) {
    const std::pair<const char*, const char*> cases[] = {
        {"jarn.image.newImageData()", "Incorrect parameter type: expected userdata."},
        {"jarn.image.newImageData({})", "Incorrect parameter type: expected userdata."},
        {"jarn.image.newImageData(jarn.graphics.newQuad(0, 0, 1, 1, 1, 1))", "Incorrect parameter type: expected File"},
        {"jarn.image.newImageData(-1, 5)", "Invalid image size -1x5"},
        {"jarn.image.newImageData(16383, 65535)", "Image of 16383x65535 pixels is too large"},
        {"jarn.image.newImageData(1, 1):getPixel(1, 0)", "Attempt to access pixel (1, 0) outside the 1x1 image"},
        {"jarn.image.newImageData(1, 1):setPixel(0, -1, 1, 2, 3, 4)",
         "Attempt to access pixel (0, -1) outside the 1x1 image"},
        {"jarn.image.newImageData(1, 1):setPixel(0, 0, 1, 2, 3)",
         "bad argument #6 to 'setPixel' (number expected, got no value)"},
        {"jarn.image.newImageData(1, 1):mapPixel(5)", "Function expected"},
        {"jarn.image.newImageData(1, 1):mapPixel(function() return 'x' end)",
         "bad argument #2 to 'mapPixel' (number expected, got string)"},
        {"jarn.image.newImageData(1, 1):encode('png')", "Invalid image format: png"},
        {"jarn.image.newEncodedImageData(jarn.image.newImageData(1, 1), 'jpg')", "Invalid image format: jpg"},
        {"jarn.image.newImageData(1, 1):paste({}, 0, 0)", "Incorrect parameter type: expected userdata."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.first), c.second) << c.first;
}
