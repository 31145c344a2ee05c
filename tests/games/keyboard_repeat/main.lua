local t = require("testlib")
local kb = jarn.keyboard

-- Each row: the arguments of setKeyRepeat, then what getKeyRepeat answers.
local cases = {
	{{n = 2, 100, 7}, 100, 7},
	{{n = 2, -5, 10}, 100, 7}, -- refused: the last setting stays
	{{n = 0}, 0, 0},
	{{n = 1, nil}, 500, 30},
	{{n = 1, 200}, 200, 30},
	{{n = 2, nil, 45}, 500, 45},
	{{n = 2, 0, 0}, 0, 0},
	{{n = 2, -1, -1}, 500, 30},
	{{n = 2, 250.9, 20}, 250, 20},
}
for i, c in ipairs(cases) do
	kb.setKeyRepeat(unpack(c[1], 1, c[1].n))
	local delay, interval = kb.getKeyRepeat()
	t.eq(delay, c[2], "delay of row " .. i)
	t.eq(interval, c[3], "interval of row " .. i)
end
t.raises("bad argument #1 to '?' (number expected, got string)", kb.setKeyRepeat, "x")

for _, name in ipairs({"a", "escape", "undo", "", "%", "nokey"}) do
	t.eq(kb.isDown(name), false, "isDown " .. name)
end
t.raises("bad argument #1 to '?' (string expected, got no value)", kb.isDown)
t.finish()
