-- The start-up script opens the configured screen; the main loop clears,
-- draws and presents it every frame.
local t = require("testlib")
local g = jarn.graphics

t.ok(g.isCreated(), "the screen is open")
t.eq(g.getWidth(), 320)
t.eq(g.getHeight(), 240)
t.eq(g.getCaption(), "Screen test")
local modes = { g.getModes() }
t.ok(#modes == 0 or type(modes[1]) == "table", "getModes gives a table or nothing")

local d = jarn.image.newImageData(8, 8)
d:mapPixel(function(x, y) return x * 32, y * 32, 0, 255 end)
local img = g.newImage(d)
t.eq(img:type(), "Image")
t.ok(img:typeOf("Drawable"), "an Image is a Drawable")
t.eq(img:getWidth(), 8)
local q = g.newQuad(0, 0, 4, 4, 8, 8)
t.eq(q:type(), "Quad")
t.raises_match("Could not open file missing.png. Does not exist.$", g.newImage, "missing.png")

-- A few frames of the real loop, drawing every kind of thing, until the
-- quit event ends it.
local frames = 0
function jarn.draw()
	g.setColor(255, 0, 0, 128)
	g.rectangle("fill", 10, 10, 50, 20)
	g.circle("line", 100, 100, 20, 16)
	g.polygon("fill", 0, 0, 30, 0, 0, 30)
	g.line({ 0, 0, 50, 50, 100, 0 })
	g.draw(img, 160, 120, frames * 0.3, 2, 2, 4, 4)
	g.drawq(img, q, 200, 100)
end
function jarn.update(dt)
	frames = frames + 1
	if frames == 5 then jarn.event.push("q") end
end

function jarn.quit()
	t.eq(frames, 5, "frames drawn")
	print(t.failures == 0 and "PASS" or "FAIL")
end
