-- Fonts from files in the game's folders, from File objects, from the font
-- module's objects and from pictures; broken files fail with an error.
local t = require("testlib")
local g, fs = jarn.graphics, jarn.filesystem

local f = assert(io.open("/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf", "rb"))
local vera = f:read("*a")
f:close()
fs.write("Vera.ttf", vera)
fs.write("junk.ttf", "not a font at all")

local width = g.newFont(12):getWidth("Hello, World")
local sources = {
	{ "file name", "Vera.ttf" },
	{ "File", fs.newFile("Vera.ttf") },
	{ "FileData", fs.newFileData(vera, "Vera.ttf") },
	{ "Rasterizer", jarn.font.newRasterizer(fs.newFileData(vera, "Vera.ttf"), 12) },
	{ "FontData", jarn.font.newFontData(jarn.font.newRasterizer(fs.newFileData(vera, "Vera.ttf"), 12)) },
}
for _, s in ipairs(sources) do
	local font = g.newFont(s[2], 12)
	t.eq(font:type(), "Font", s[1])
	t.eq(font:getWidth("Hello, World"), width, s[1])
	g.setFont(s[2])
	t.eq(g.getFont():getWidth("Hello, World"), width, s[1] .. " set at the default size 12")
end
t.ok(g.newFont("Vera.ttf", 30):getWidth("Hello, World") > width, "a larger size")
collectgarbage()

t.raises_match("FT_New_Face failed", g.newFont, "junk.ttf", 12)
t.raises_match("FT_New_Face failed", g.setFont, "junk.ttf")
t.raises_match("bad argument #2", g.newFont1, "Vera.ttf")
t.raises_match(".", g.newFont, "missing.ttf", 12)
t.raises_match("Incorrect parameter type: expected FontData", g.newFont, g.newQuad(0, 0, 1, 1, 1, 1), 12)

-- An image font from a picture decoded by the image module.
local strip = jarn.image.newImageData(5, 2)
for x = 0, 4 do
	for y = 0, 1 do
		if x == 0 or x == 3 then strip:setPixel(x, y, 0, 0, 0, 255) else strip:setPixel(x, y, 255, 0, 0, 255) end
	end
end
local imageFont = g.newImageFont(strip, "ab")
t.eq(imageFont:getWidth("ab"), 3 + 1)
t.eq(imageFont:getWidth("aab"), 3 + 3 + 1)
t.near(imageFont:getHeight(), 2 / 1.25, 1e-6)
local rasterized = g.newImageFont(jarn.font.newRasterizer(jarn.image.newImageData(3, 1), ""), "")
t.eq(rasterized:getWidth("abc"), 0)

t.finish()
