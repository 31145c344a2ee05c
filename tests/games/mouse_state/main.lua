local t = require("testlib")
local m = jarn.mouse

-- Warping queues motion that SDL applies when events are pumped.
m.setPosition(10, 20)
jarn.event.pump()
local x, y = m.getPosition()
t.eq(x, 10, "x")
t.eq(y, 20, "y")
t.eq(m.getX(), 10, "getX")
t.eq(m.getY(), 20, "getY")
m.setPosition(65536 + 30, 40.7)
jarn.event.pump()
x, y = m.getPosition()
t.eq(x, 30, "x cut to 16 bits")
t.eq(y, 40, "y truncated")

for _, b in ipairs({"l", "m", "r", "wu", "wd", "x1", "x2", "", "left"}) do
	t.eq(m.isDown(b), false, "button " .. b)
end

m.setVisible()
t.eq(m.isVisible(), false, "hidden by nil")
m.setVisible(1)
t.eq(m.isVisible(), true, "shown")
m.setVisible(false)
t.eq(m.isVisible(), false, "hidden")
m.setGrab(false)
t.eq(m.isGrabbed(), false, "not grabbed")

t.raises("bad argument #2 to '?' (number expected, got no value)", m.setPosition, 1)
t.raises("bad argument #1 to '?' (string expected, got boolean)", m.isDown, true)
t.finish()
