-- The no-game screen on the 320-pixel screen: scale factor 3.2, its
-- configuration, what one frame draws, and the keys that end it.
local t = require("testlib")
local g = jarn.graphics

t.eq(configured.title, "JARN 0.7.0 (Amber Quay)")
t.eq(g.getCaption(), "JARN 0.7.0 (Amber Quay)")
t.eq(configured.modules.audio, false)
t.eq(configured.modules.sound, false)
t.eq(configured.modules.physics, false)
t.eq(configured.modules.joystick, true, "joystick on for the GP2X")
t.eq(type(jarn.joystickreleased), "function")

local load, update, draw, keypressed = jarn.load, jarn.update, jarn.draw, jarn.keypressed
jarn.load = nil
load()
t.eq(#layers, 3)
t.eq(#layers[1], 31)
t.eq(#layers[2], 21)
t.eq(#layers[3], 15)
t.near(planet.x, 125, 1e-9)
t.eq(planet.img:getWidth(), 256)
t.eq(planet.img:getHeight(), 256)
t.eq(logo.img:getWidth(), 256)
t.eq(logo.img:getHeight(), 64)
t.eq(star1:getWidth(), 32)
t.eq(knoll1:getWidth(), 128)
t.eq(#knolls, 10)

-- One frame: every star, then the planet and the logo scaled by 1/3.2,
-- then the frame counter.
update(0.5)
t.near(planet.y, 300 / 3.2 + math.sin(0.5) * 30, 1e-9)
t.near(logo.y, 6 * 3.2 + planet.y, 1e-9)
local drawn, printed = {}, nil
local realDraw, realPrint = g.draw, g.print
g.draw = function(image, x, y, r, sx, sy, ox, oy)
	table.insert(drawn, { image = image, x = x, sx = sx, ox = ox })
	return realDraw(image, x, y, r, sx, sy, ox, oy)
end
g.print = function(text, x, y) printed = { text, x, y } end
draw()
g.draw, g.print = realDraw, realPrint
t.eq(#drawn, 31 + 21 + 15 + 2)
t.eq(drawn[#drawn - 1].image, planet.img)
t.near(drawn[#drawn - 1].sx, 0.3125, 1e-9)
t.near(drawn[#drawn - 1].ox, 40, 1e-9)
t.eq(drawn[#drawn].image, logo.img)
t.eq(printed[1], "fps: " .. jarn.timer.getFPS())
t.eq(printed[2], 4)
t.eq(printed[3], 2)

-- Keys: escape, q, and f4 with an alt key held push a quit.
local pushed = 0
jarn.event.push = function(e) if e == "q" then pushed = pushed + 1 end end
local held = {}
jarn.keyboard.isDown = function(k) return held[k] == true end
local cases = {
	{ "escape", {}, 1 }, { "q", {}, 1 }, { "f4", {}, 0 }, { "f4", { lalt = true }, 1 },
	{ "f4", { ralt = true }, 1 }, { "a", { lalt = true }, 0 }, { "return", {}, 0 },
}
for _, c in ipairs(cases) do
	pushed, held = 0, c[2]
	keypressed(c[1])
	t.eq(pushed, c[3], "key " .. c[1])
end
pushed = 0
jarn.joystickreleased(0, 3)
t.eq(pushed, 1, "a joystick button release")

t.finish()
