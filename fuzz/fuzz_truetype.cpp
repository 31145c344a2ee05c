#include "fuzz.h"
#include "lua_harness.h"

#include <cstdlib>

// Loads the input as a font file at a few sizes, renders every glyph and
// prints with it on a screen of the dummy video driver.
JARN_FUZZ_TARGET(truetype) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    jarn::fuzz::runScript(data, size, R"(
        require("jarn.filesystem")
        require("jarn.image")
        require("jarn.font")
        local file = jarn.filesystem.newFileData(input, "input.ttf")
        for _, px in ipairs({ 1, 9, 40 }) do
            local ok, r = pcall(jarn.font.newRasterizer, file, px)
            if ok then
                for _, code in ipairs({ 0, 32, 65, 103, 200, 255 }) do
                    local gok, g = pcall(jarn.font.newGlyphData, r, code)
                    if gok then g:getSize() end
                end
                pcall(jarn.font.newFontData, r)
            end
        end
        require("jarn.graphics")
        if not jarn.graphics.setMode(64, 48, false, false, 0) then return end
        local ok, font = pcall(jarn.graphics.newFont, file, 11)
        if ok then
            jarn.graphics.setFont(font)
            jarn.graphics.print("Ag\n\tq\255", 2, 3)
            jarn.graphics.printf("wrapped words here", 0, 0, 20, "center")
            font:getWidth("abc")
        end
    )");
    return 0;
}
