-- Steps the engine's arithmetic cannot take, speeds past its cap and springs
-- made in any order give sound motion.
local t = require("testlib")
local p = jarn.physics

local function finite(x) return x == x and math.abs(x) < math.huge end

-- A box resting on the floor, awake, after a second of normal steps.
local function resting()
	local w = p.newWorld(-10000, -10000, 10000, 10000, 0, 300, false)
	local floor = p.newBody(w, 0, 100)
	p.newRectangleShape(floor, 1000, 20)
	local box = p.newBody(w, 0, 75)
	p.newRectangleShape(box, 30, 30)
	box:setMassFromShapes()
	for _ = 1, 60 do w:update(1 / 60) end
	return w, box
end

-- Each step follows a normal one; the box stays put, its numbers finite.
for _, dt in ipairs({ 1e37, 6e36, 3e38, 1e-38, 1e-40, 1e-45, 0, -1 }) do
	local w, box = resting()
	local x0, y0 = box:getPosition()
	w:update(dt)
	for _ = 1, 30 do w:update(1 / 60) end
	local x, y = box:getPosition()
	t.ok(finite(x) and finite(y), dt .. ": position finite")
	t.ok(math.abs(x - x0) < 1 and math.abs(y - y0) < 1, dt .. ": the box stays on the floor, moved " ..
		(x - x0) .. ", " .. (y - y0))
end

-- Speeds and gravity past what the engine can square are clipped to its cap,
-- not stopped: the body goes on in its direction.
local speeds = {
	{ "speed", function(w, b) b:setLinearVelocity(3e24, 0) end, 1, 0 },
	{ "speed up-left", function(w, b) b:setLinearVelocity(-3e37, -3e37) end, -0.5 ^ 0.5, -0.5 ^ 0.5 },
	{ "gravity", function(w, b) w:setGravity(0, 1e30) end, 0, 1 },
	{ "gravity sideways", function(w, b) w:setGravity(-3e38, 0) end, -1, 0 },
}
for _, case in ipairs(speeds) do
	local w = p.newWorld(-1e6, -1e6, 1e6, 1e6, 0, 0)
	local b = p.newBody(w, 0, 0)
	p.newCircleShape(b, 5)
	b:setMassFromShapes()
	case[2](w, b)
	for _ = 1, 10 do w:update(1 / 60) end
	local x, y = b:getPosition()
	-- The engine's cap: 2 m a step, 60 px a step at 30 px to the meter.
	local reach = 10 * 60
	t.ok(finite(x) and finite(y), case[1] .. ": finite")
	t.ok(math.abs(x - case[3] * reach) < 1 and math.abs(y - case[4] * reach) < 1,
		case[1] .. ": moved at the cap to " .. x .. ", " .. y)
end

-- Damping d scales the velocity by 1 - dt * d each step.
do
	local w = p.newWorld(-10000, -10000, 10000, 10000, 0, 0)
	local b = p.newBody(w, 0, 0)
	p.newCircleShape(b, 5)
	b:setMassFromShapes()
	b:setLinearVelocity(100, 0)
	b:setLinearDamping(0.5)
	local dt, x, v = 1 / 60, 0, 100
	for _ = 1, 300 do
		w:update(dt)
		v = v * (1 - dt * 0.5)
		x = x + dt * v
	end
	t.ok(math.abs(b:getX() - x) < 0.004, "damped to " .. b:getX() .. ", expected " .. x)
end

-- A spring of 2 Hz at a damping ratio of 0.3 from a fixed point to a ball:
-- its strength follows the ball's mass whenever the spring and the mass are
-- set, so the ball settles where the spring holds it, and swings at the
-- damped frequency, 2 * sqrt(1 - 0.3^2) = 1.91 Hz.
local function spring(order)
	local w = p.newWorld(-10000, -10000, 10000, 10000, 0, 300)
	local anchor = p.newBody(w, 0, 0)
	local ball = p.newBody(w, 0, 100)
	p.newCircleShape(ball, 10)
	local joint = p.newDistanceJoint(anchor, ball, 0, 0, 0, 100)
	local function tune() joint:setFrequency(2) joint:setDamping(0.3) end
	if order == "mass first" then
		ball:setMassFromShapes()
		tune()
	elseif order == "spring first" then
		tune()
		ball:setMassFromShapes()
	else -- heavier after the spring
		ball:setMassFromShapes()
		tune()
		local mass = ball:getMass()
		ball:setMass(0, 0, 8 * mass, 8 * ball:getInertia())
	end
	local ys = {}
	for i = 1, 300 do
		w:update(1 / 60)
		ys[i] = ball:getY()
	end
	return ys
end
local function settled(ys) return ys[#ys] end
-- Half swings in the first second: the times the ball crosses its
-- settling point, either way, a step apart at 60 steps a second.
local function frequency(ys)
	local rest = settled(ys)
	local crossings = {}
	for i = 2, 60 do
		if (ys[i - 1] - rest) * (ys[i] - rest) <= 0 then crossings[#crossings + 1] = i end
	end
	return (#crossings - 1) / 2 / ((crossings[#crossings] - crossings[1]) / 60)
end
local first, before, heavier = spring("mass first"), spring("spring first"), spring("heavier")
local rest = settled(first)
t.ok(rest > 100 and rest < 110, "the ball settles below the rest length: " .. rest)
t.ok(math.abs(settled(before) - rest) < 0.01, "a spring set before the mass holds the same: " .. settled(before))
-- The engine's soft step swings a little slower than the ideal spring.
t.ok(math.abs(frequency(first) - 1.91) < 0.25, "it swings at about 1.9 Hz: " .. frequency(first))
t.ok(math.abs(frequency(heavier) - frequency(first)) < 0.05, "so does a ball made heavier: " .. frequency(heavier))
t.ok(math.abs(settled(heavier) - rest) < 1, "and it settles as far: " .. settled(heavier))

t.finish()
