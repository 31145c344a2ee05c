/*
 * Passes the input to a Lua script as a file named input.png. A refused decode ends the run
 * quietly, while a decoded picture must have at least one pixel and four bytes for each, so 3 x 2
 * needs 24. Pictures over 1024 * 1024 pixels stop before pixel access, and those over 512 * 512
 * before drawing.
 */
#include "fuzz.h"
#include "lua_harness.h"

#include <cstdlib>

// Decodes the input as a picture, reads and changes its pixels, and draws it
// on a screen of the dummy video driver.
JARN_FUZZ_TARGET(image) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    jarn::fuzz::runScript(data, size, R"(
        require("jarn.filesystem")
        require("jarn.image")
        local ok, d = pcall(jarn.image.newImageData, jarn.filesystem.newFileData(input, "input.png"))
        if not ok then return end
        local w, h = d:getWidth(), d:getHeight()
        if w < 1 or h < 1 then fault("decoded a picture without pixels") end
        if d:getSize() ~= w * h * 4 then fault("pixel data of the wrong size") end
        -- Big pictures are legal, but walking them only slows the search.
        if w * h > 1024 * 1024 then return end
        d:getPixel(0, 0)
        d:getPixel(w - 1, h - 1)
        d:setPixel(w - 1, 0, 1, 2, 3, 4)
        local copy = jarn.image.newImageData(w, h)
        copy:paste(d, 0, 0, 0, 0, w, h)
        if w * h > 512 * 512 then return end
        require("jarn.graphics")
        if not jarn.graphics.setMode(64, 48, false, false, 0) then return end
        local img = jarn.graphics.newImage(d)
        jarn.graphics.draw(img, 3, 4)
        jarn.graphics.draw(img, 10, 10, 0.7, 0.5, 1.5, w / 2, h / 2)
    )");
    return 0;
}
