-- This machine has no joystick: every number is out of range.
local t = require("testlib")
local js = jarn.joystick
local function n(...) return select("#", ...) end

t.eq(js.getNumJoysticks(), 0, "joysticks")
for _, j in ipairs({0, 1, -1, 40}) do
	local what = "joystick " .. j
	t.eq(js.getName(j), nil, what .. " name")
	t.eq(n(js.getName(j)), 1, what .. " name is one nil")
	t.eq(js.open(j), false, what .. " open")
	t.eq(js.isOpen(j), false, what .. " isOpen")
	t.eq(js.getNumAxes(j), 0, what .. " axes")
	t.eq(js.getNumBalls(j), 0, what .. " balls")
	t.eq(js.getNumButtons(j), 0, what .. " buttons")
	t.eq(js.getNumHats(j), 0, what .. " hats")
	t.eq(js.getAxis(j, 0), 0, what .. " axis")
	t.eq(n(js.getAxes(j)), 0, what .. " getAxes")
	t.eq(n(js.getBall(j, 0)), 0, what .. " getBall")
	t.eq(js.isDown(j, 0), false, what .. " isDown")
	t.eq(js.getHat(j, 0), "", what .. " getHat")
	t.eq(n(js.close(j)), 0, what .. " close")
end
t.eq(n(js.getAxes("x")), 0, "getAxes takes any value")
t.eq(n(js.getBall({}, "y")), 0, "getBall takes any values")
t.raises("Incorrect number of arguments. Got [2], expected [1-1]", js.getAxes, 0, 1)
t.raises("Incorrect number of arguments. Got [1], expected [2-2]", js.getBall, 0)
t.raises("bad argument #2 to '?' (number expected, got no value)", js.getAxis, 0)
t.finish()
