-- The font module's script functions with the installed TrueType font.
local t = require("testlib")
local font = jarn.font

local f = assert(io.open("/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf", "rb"))
local vera = jarn.filesystem.newFileData(f:read("*a"), "Vera.ttf")
f:close()

local r12 = font.newRasterizer(vera, 12)
t.eq(r12:type(), "Rasterizer")
t.ok(r12:typeOf("Object"))

-- Sizes are integers: a fraction is cut off.
local a12 = font.newGlyphData(r12, 65)
t.eq(a12:type(), "GlyphData")
t.eq(font.newGlyphData(font.newRasterizer(vera, 12.7), 65):getSize(), a12:getSize())
t.ok(font.newGlyphData(font.newRasterizer(vera, 30), 65):getSize() > a12:getSize(), "larger size, larger glyph")
-- Codes are taken modulo 65536.
t.eq(font.newGlyphData(r12, 65 + 65536):getSize(), a12:getSize())
-- The space has an advance but no pixels.
local space = font.newGlyphData(r12, 32)
t.eq(space:getSize(), 0)

local fd = font.newFontData(r12)
t.eq(fd:type(), "FontData")
t.eq(fd:getSize(), 256)
t.eq(type(fd:getPointer()), "userdata")
r12 = nil
collectgarbage()
t.eq(fd:getSize(), 256)

local badFile = "TrueTypeFont Loading error: FT_New_Face failed (there is probably a problem with your font file)\n"
t.raises(badFile, font.newRasterizer, jarn.filesystem.newFileData("not a font", "x.ttf"), 12)
for _, size in ipairs({ 0, -3, 5000 }) do
	t.raises("TrueTypeFont Loading error: font size " .. size .. " is outside 1 to 1024\n", font.newRasterizer, vera, size)
end
t.raises("Incorrect parameter type: expected userdata.", font.newRasterizer, 42, 12)
t.raises("Incorrect parameter type: expected Data", font.newRasterizer, jarn._modules["font"], 12)
t.raises_match("bad argument #2", font.newRasterizer, vera)
t.raises("Incorrect parameter type: expected Rasterizer", font.newGlyphData, vera, 65)
t.raises("Incorrect parameter type: expected Rasterizer", font.newFontData, fd)

t.finish()
