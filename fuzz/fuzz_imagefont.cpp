#include "fuzz.h"
#include "lua_harness.h"

#include <cstdlib>

// Builds an image font from arbitrary pixels and glyph strings: the first
// two bytes give the picture's width and height, the next pixels fill it,
// the rest is split into the glyph list and a text to print.
JARN_FUZZ_TARGET(imagefont) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    jarn::fuzz::runScript(data, size, R"(
        require("jarn.image")
        require("jarn.font")
        if #input < 2 then return end
        local w, h = input:byte(1) % 64 + 1, input:byte(2) % 16 + 1
        local d = jarn.image.newImageData(w, h)
        local at = 3
        for y = 0, h - 1 do
            for x = 0, w - 1 do
                local b = input:byte(at) or 0
                at = at + 1
                -- Two colours mostly, so runs of the separator appear.
                if b < 128 then d:setPixel(x, y, 255, 0, 255, 255) else d:setPixel(x, y, b, b, 0, b) end
            end
        end
        local rest = input:sub(at)
        local cut = math.floor(#rest / 2)
        local glyphs, text = rest:sub(1, cut), rest:sub(cut + 1)
        local ok, r = pcall(jarn.font.newRasterizer, d, glyphs)
        if ok then
            for code = 0, 255, 17 do pcall(jarn.font.newGlyphData, r, code) end
            pcall(jarn.font.newFontData, r)
        end
        require("jarn.graphics")
        if not jarn.graphics.setMode(64, 48, false, false, 0) then return end
        local fok, font = pcall(jarn.graphics.newImageFont, d, glyphs)
        if fok then
            jarn.graphics.setFont(font)
            jarn.graphics.print(text, 1, 1)
            jarn.graphics.printf(text, 0, 0, 30, "right")
            font:getWidth(text)
            font:getWrap(text, 10)
        end
    )");
    return 0;
}
