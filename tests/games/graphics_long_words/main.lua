-- Word wrap over one long unbroken word costs time in proportion to its
-- length: a megabyte word wraps, measures and shows on the error screen well
-- within the test's time (a search back for the last space at every byte
-- took minutes).
local t = require("testlib")
local g = jarn.graphics

local word = string.rep("m", 1024 * 1024)
local font = g.newFont(12)
g.setFont(font)
local wide = font:getWidth(word)
t.ok(wide > 0, "a megabyte word has a width")

local cases = {
	-- text, wrap, widest, lines
	{ word, 100, wide, 1 },
	{ "ab " .. word, 100, wide, 2 },
	{ word .. " ab", 100, wide, 2 },
	{ "ab cd", 1000, font:getWidth("ab cd"), 1 },
}
for i, c in ipairs(cases) do
	local widest, lines = font:getWrap(c[1], c[2])
	t.eq(widest, c[3], "widest line of case " .. i)
	t.eq(lines, c[4], "lines of case " .. i)
	g.printf(c[1], 0, 0, c[2])
	g.printf(c[1], 0, 0, c[2], "right")
end
g.printf(word .. "\n" .. word, 0, 0, 50, "center")

-- The error screen wraps a quarter-megabyte message once for each drawing.
function jarn.event.wait()
	t.finish()
	return "q"
end
function jarn.update()
	error(string.rep("e", 256 * 1024), 0)
end
