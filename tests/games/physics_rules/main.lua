-- How bodies and joints move and what the factories refuse, case by case:
-- each row sets up a small world, returns what it read and what the rule
-- says it must be (and a tolerance for numbers).
local t = require("testlib")
local p = jarn.physics

local function world(gravity)
	return p.newWorld(-3000, -3000, 3000, 3000, 0, gravity or 0)
end

local function ball(w, x, y, r)
	local b = p.newBody(w, x or 0, y or 0)
	local s = p.newCircleShape(b, r or 10)
	b:setMassFromShapes()
	return b, s
end

local function steps(w, n)
	for i = 1, n do w:update(1 / 60) end
end

-- A ball on a prismatic joint to the ground along the axis (ax, ay).
local function slider(ax, ay)
	local w = world()
	local b = ball(w, 0, 0)
	return w, b, p.newPrismaticJoint(p.newBody(w, 0, 0), b, 0, 0, ax, ay)
end

-- The error text a call raises, or "none".
local function refusal(f, ...)
	local ok, err = pcall(f, ...)
	return ok and "none" or tostring(err):gsub("^.-:%d+: ", "")
end

local finite = function(v) return v == v and v > -math.huge and v < math.huge end

local rules = {
	{"damping scales v by 1 - dt x d each step", function()
		local w = world()
		local b = ball(w)
		b:setLinearVelocity(30, 0)
		b:setLinearDamping(1)
		steps(w, 60)
		return b:getLinearVelocity(), 30 * (1 - 1 / 60) ^ 60, 0.01
	end},
	{"angular damping follows the same rule", function()
		local w = world()
		local b = ball(w)
		b:setAngularVelocity(3)
		b:setAngularDamping(2)
		steps(w, 30)
		return b:getAngularVelocity(), 3 * (1 - 2 / 60) ^ 30, 1e-4
	end},
	{"negative damping has no effect", function()
		local w = world()
		local b = ball(w)
		b:setLinearVelocity(30, 0)
		b:setAngularVelocity(1)
		b:setLinearDamping(-5)
		b:setAngularDamping(-5)
		steps(w, 60)
		local ok = finite(b:getX()) and finite(b:getAngle())
		return ok and b:getLinearVelocity() or "NaN", 30, 1e-3
	end},
	{"damping is read back as set", function()
		local w = world()
		local b = ball(w)
		b:setLinearDamping(-2)
		steps(w, 1)
		return b:getLinearDamping(), -2
	end},
	{"setFixedRotation keeps the spin", function()
		local w = world()
		local b = ball(w)
		b:setAngularVelocity(2)
		b:setFixedRotation(true)
		return b:getAngularVelocity(), 2
	end},
	{"setFixedRotation keeps the inertia until the mass is computed", function()
		local w = world()
		local b = ball(w)
		local inertia = b:getInertia()
		b:setFixedRotation(true)
		local kept = b:getInertia() == inertia
		b:setMassFromShapes()
		return kept and b:getInertia(), 0
	end},
	{"a prismatic axis is used as given", function()
		local w, b, j = slider(2, 0)
		b:setX(60)
		return j:getJointTranslation(), 120, 1e-3
	end},
	{"prismatic limits are along the axis as given", function()
		local w, b, j = slider(2, 0)
		j:setLimits(0, 60)
		b:setLinearVelocity(300, 0)
		steps(w, 60)
		return b:getX(), 30, 0.5
	end},
	{"a prismatic motor speed is along the axis as given", function()
		local w, b, j = slider(0, 2)
		j:setLimitsEnabled(false)
		j:setMotorEnabled(true)
		j:setMaxMotorForce(1e6)
		j:setMotorSpeed(2)
		steps(w, 30)
		return j:getJointSpeed(), 60, 0.01
	end},
	{"a tiny prismatic axis is refused", function()
		local w = world()
		return refusal(p.newPrismaticJoint, p.newBody(w), ball(w), 0, 0, 1e-9, 0), "Prismatic axis must not be zero."
	end},
	{"destroy on a body a shape holds: the proxy still answers", function()
		local w = world(300)
		local b, s = ball(w)
		b:destroy()
		steps(w, 10)
		return b:getY() > 0 and b:type(), "Body"
	end},
	{"the proxy dies when the body goes with its shape", function()
		local w = world()
		local b, s = ball(w)
		b:destroy()
		s:destroy()
		return refusal(b.getY, b) .. " " .. w:getBodyCount(), "Incorrect parameter type: expected Body 1"
	end},
	{"destroy on a body no shape holds: the proxy dies", function()
		local w = world()
		local b = p.newBody(w, 0, 0, 1, 1)
		b:destroy()
		return refusal(b.getX, b), "Incorrect parameter type: expected Body"
	end},
	{"a body freezes once its box has left the world box for a whole step, and stays", function()
		-- Falling out of the bottom: its box has left by the end of update 88.
		local w = p.newWorld(0, 0, 800, 600, 0, 294)
		local b = ball(w, 400, 295)
		steps(w, 88)
		local before = b:isFrozen()
		steps(w, 1)
		local y = b:getY()
		steps(w, 5)
		return tostring(before) .. " " .. tostring(b:isFrozen()) .. " " .. tostring(b:getY() == y), "false true true"
	end},
	{"a world box of zero width is refused", function()
		return refusal(p.newWorld, 0, 600), "Invalid world box."
	end},
	{"a world box of zero height is refused", function()
		return refusal(p.newWorld, 0, 0, 800, 0, 0, 0), "Invalid world box."
	end},
	{"a pulley side whose bound is 0 has no maximum", function()
		local w = world(300)
		local b1, b2 = ball(w, -60, 150), ball(w, 60, 150)
		local j = p.newPulleyJoint(b1, b2, -60, 0, 60, 0, -60, 150, 60, 150)
		-- With a rope of 2 m both bounds come to 0: neither body is held at its
		-- ground anchor; the rope alone keeps the two lengths at 60 pixels.
		j:setConstant(60)
		steps(w, 120)
		return j:getLength1() + j:getLength2(), 60, 3
	end},
	{"a pulley side whose bound is below 0 has no maximum", function()
		local w = world(300)
		local b1, b2 = ball(w, -60, 150), ball(w, 60, 150)
		local j = p.newPulleyJoint(b1, b2, -60, 0, 60, 0, -60, 150, 60, 150, 4)
		-- Constant 10 m with ratio 4: side 1's bound is 10 - 8 = 2 m, side 2's
		-- (10 - 2) / 4 = 2 m; a constant of 4 m leaves side 1 at -4 m.
		j:setConstant(120)
		steps(w, 120)
		return j:getLength1() > 1, true
	end},
	{"negative friction is refused", function()
		local w = world()
		local b, s = ball(w)
		local err = refusal(s.setFriction, s, -0.5)
		return err .. " " .. s:getFriction(), "Friction must not be negative. 0.5"
	end},
}

for _, rule in ipairs(rules) do
	local got, want, tolerance = rule[2]()
	if tolerance then
		t.near(got, want, tolerance, rule[1])
	else
		t.eq(got, want, rule[1])
	end
end

t.finish()
