-- Pictures load from a file name and from a File, as the image and
-- graphics functions take them.
local t = require("testlib")
require("jarn.image")
require("jarn.graphics")

-- A 3x2 24-bit BMP, rows bottom-up and padded to four bytes; the pixel at
-- (2, 1) is (10, 20, 30), all others black.
local function u32(n) return string.char(n % 256, math.floor(n / 256) % 256, math.floor(n / 65536) % 256, 0) end
local function u16(n) return string.char(n % 256, math.floor(n / 256)) end
local row = string.rep("\0", 12)
local top = string.rep("\0", 6) .. string.char(30, 20, 10) .. "\0\0\0"
local pixels = top .. row -- bottom row (y = 1) first
local bmp = "BM" .. u32(54 + #pixels) .. u32(0) .. u32(54)
	.. u32(40) .. u32(3) .. u32(2) .. u16(1) .. u16(24) .. u32(0) .. u32(#pixels)
	.. u32(2835) .. u32(2835) .. u32(0) .. u32(0) .. pixels
t.ok(jarn.filesystem.write("pic.bmp", bmp), "picture written to the save folder")

local fromName = jarn.image.newImageData("pic.bmp")
t.eq(fromName:getWidth(), 3)
t.eq(fromName:getHeight(), 2)
local r, g, b = fromName:getPixel(2, 1)
t.eq(r, 10)
t.eq(g, 20)
t.eq(b, 30)

local fromFile = jarn.image.newImageData(jarn.filesystem.newFile("pic.bmp"))
t.eq(fromFile:getWidth(), 3)

local image = jarn.graphics.newImage("pic.bmp")
t.eq(image:getWidth(), 3)

t.raises_match("Could not open file missing.png. Does not exist.$", jarn.image.newImageData, "missing.png")
t.finish()
