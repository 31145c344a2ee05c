-- Worlds: their forms, gravity and meter, callbacks, and bodies falling in
-- pixels whatever the meter.
local t = require("testlib")
local p = jarn.physics

local w = p.newWorld(800, 600)
t.eq(w:getMeter(), 30)
local gx, gy = w:getGravity()
t.eq(gx, 0) t.eq(gy, 0)
t.eq(w:isAllowSleep(), true)
t.eq(w:getBodyCount(), 1, "the ground body")
t.eq(w:getJointCount(), 0)
t.eq(select("#", w:getCallbacks()), 4)
for i = 1, 4 do t.eq(select(i, w:getCallbacks()), nil) end
t.eq(w:type(), "World")
t.ok(w:typeOf("Object") and w:typeOf("World") and not w:typeOf("Body"))

-- The world box: a body may sit anywhere inside (0, 0)-(800, 600).
local b = p.newBody(w, 10, 10, 1, 1)
p.newCircleShape(b, 5)
t.eq(b:isFrozen(), false)
b:setPosition(900, 10)
t.eq(b:isFrozen(), true, "moved out of the box")
b:setPosition(10, 10)
t.eq(b:getX(), 900, "a frozen body stays where it froze")

-- Sleeping: argument 7 counts only as a boolean with 7 arguments; with 8 it
-- is a truth value and argument 8 is the meter, truncated.
t.eq(p.newWorld(0, 0, 10, 10, 0, 0, 0):isAllowSleep(), true)
t.eq(p.newWorld(0, 0, 10, 10, 0, 0, false):isAllowSleep(), false)
t.eq(p.newWorld(0, 0, 10, 10, 0, 0, nil):isAllowSleep(), true)
local w8 = p.newWorld(0, 0, 10, 10, 0, 0, nil, 45.9)
t.eq(w8:isAllowSleep(), false)
t.eq(w8:getMeter(), 45)
t.eq(p.newWorld(0, 0, 10, 10, 0, 0, 0, 30):isAllowSleep(), true)
w8:setAllowSleep(1)
t.eq(w8:isAllowSleep(), true)

-- Gravity is stored in meters: a new meter does not rescale it.
w:setGravity(0, 300)
gx, gy = w:getGravity()
t.eq(gx, 0) t.eq(gy, 300)
w:setMeter(60)
gx, gy = w:getGravity()
t.eq(gy, 600)
w:setMeter(2.9)
t.eq(w:getMeter(), 2)

-- Callbacks: the values given are assigned from the first queue on; the
-- queues after them keep theirs; a non-function clears.
local f1, f2, f3, f4 = function() end, function() end, function() end, function() end
w:setCallbacks(f1)
t.eq(select(1, w:getCallbacks()), f1)
t.eq(select(2, w:getCallbacks()), nil)
w:setCallbacks(f1, f2)
t.eq(select(2, w:getCallbacks()), f2)
w:setCallbacks(f1, f2, f3, f4)
t.eq(select(4, w:getCallbacks()), f4)
w:setCallbacks(nil, f3)
t.eq(select(1, w:getCallbacks()), nil)
t.eq(select(2, w:getCallbacks()), f3)
t.eq(select(3, w:getCallbacks()), f3, "the remove callback stays")
t.eq(select(4, w:getCallbacks()), f4)
w:setCallbacks(5, "x", {}, nil)
for i = 1, 4 do t.eq(select(i, w:getCallbacks()), nil) end
-- Extra arguments come back first.
local a, b1, c1, d1, e1 = w.getCallbacks(w, "extra")
t.eq(a, "extra") t.eq(e1, nil)

-- Free fall in pixels: the same path for every meter, and for every meter
-- the engine falls in its own units.
local function fall(meter)
	local world = p.newWorld(-1000, -1000, 1000, 1000, 0, 300, true, meter)
	local body = p.newBody(world, 0, 0, 1, 1)
	p.newCircleShape(body, 10)
	for i = 1, 60 do world:update(1 / 60) end
	local vx, vy = body:getLinearVelocity()
	return body:getY(), vy, world:getBodyCount()
end
for _, meter in ipairs({30, 60, 7}) do
	local y, vy, count = fall(meter)
	-- Sixty steps of 1/60 s: the velocity grows first, then moves the body.
	t.near(y, 300 / 3600 * 1830, 0.01, "fallen pixels at meter " .. meter)
	t.near(vy, 300, 0.001, "speed at meter " .. meter)
	t.eq(count, 2)
end

-- A body at rest on a static floor stays on it and goes to sleep.
local rest = p.newWorld(-1000, -1000, 1000, 1000, 0, 300)
local floor = p.newBody(rest, 0, 100)
p.newRectangleShape(floor, 400, 20)
local box = p.newBody(rest, 0, 70)
local boxShape = p.newRectangleShape(box, 20, 20)
box:setMassFromShapes()
for i = 1, 240 do rest:update(1 / 60) end
t.near(box:getY(), 80, 0.5, "resting on the floor")
t.eq(box:isSleeping(), true)
t.eq(floor:isStatic(), true)
t.eq(box:isDynamic(), true)

-- Forbidding sleep, or turning a shape into a sensor and back, changes a
-- flag only: the sleeping body stays asleep, and sleeps on through a step.
rest:setAllowSleep(false)
t.eq(rest:isAllowSleep(), false)
boxShape:setSensor(true)
boxShape:setSensor(false)
t.eq(box:isSleeping(), true)
rest:update(1 / 60)
t.eq(box:isSleeping(), true)
box:wakeUp()
t.eq(box:isSleeping(), false)
rest:setAllowSleep(true)

t.finish()
