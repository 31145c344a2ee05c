-- Threads replace the current font and the screen, and draw the same
-- pictures, while the main state prints and draws: each drawing holds what
-- it draws with and onto until it is done, so nothing it uses is freed
-- under it.
local t = require("testlib")
local g = jarn.graphics

local picture = g.newImage(jarn.image.newImageData(64, 64))
-- A large one, some of it translucent, drawn whole from its encoded copy.
local largeData = jarn.image.newImageData(600, 600)
largeData:mapPixel(function(x, y) return x % 256, y % 256, 128, (x + y) % 256 end)
local large = g.newImage(largeData)
-- An opaque one, whose rows are copied by hand, and a quad of both.
local opaqueData = jarn.image.newImageData(100, 80)
opaqueData:mapPixel(function(x, y) return x, y, 200, 255 end)
local opaque = g.newImage(opaqueData)
local quad = g.newQuad(8, 8, 32, 32, 100, 80)
local workers = {}
for _, name in ipairs({ "fonts", "modes", "pictures" }) do
	local w = jarn.thread.newThread(name, name .. ".lua")
	w:start()
	workers[name] = w
end
workers.pictures:send("small", picture)
workers.pictures:send("large", large)
workers.pictures:send("opaque", opaque)
workers.pictures:send("quad", quad)

local text = string.rep("The quick brown fox jumps over the lazy dog. ", 4)
local function changes(name) return workers[name]:peek("count") or 0 end
local rounds = 0
while rounds < 20000 and (changes("fonts") < 30 or changes("modes") < 300 or changes("pictures") < 300) do
	g.print(text, 0, 0)
	g.print("one line\nand another", 10, 10)
	g.printf(text, 0, 20, 100, "center")
	g.draw(picture, 5, 5)
	g.draw(picture, 30, 30, rounds * 0.1)
	g.draw(large, -50, -50)
	g.draw(opaque, 100, 100)
	g.drawq(large, quad, 20, 20)
	g.drawq(opaque, quad, -10, 60, rounds * 0.1)
	g.rectangle("fill", 0, 0, 50, 50)
	g.clear()
	rounds = rounds + 1
end

for name, w in pairs(workers) do
	w:send("stop", true)
	w:wait()
	t.eq(w:peek("error"), nil, name .. " failed")
	t.ok(changes(name) > 0, name .. " changed nothing")
end
t.ok(g.getFont() ~= nil, "a font is current")
t.ok(g.getWidth() == 320 or g.getWidth() == 200, "a mode is set")
t.finish()
