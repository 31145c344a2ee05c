-- Extreme but finite values never end the program: a body whose numbers
-- overflow the engine's single precision is frozen instead.
local t = require("testlib")
local p = jarn.physics

local big = 3e38
local function try(label, setup)
	local w = p.newWorld(-1e6, -1e6, 1e6, 1e6, 0, 300)
	local ground = p.newBody(w, 0, 100)
	p.newRectangleShape(ground, 400, 20)
	local bodies = {}
	for i = 1, 5 do
		local b = p.newBody(w, i * 10, 50)
		p.newCircleShape(b, 8)
		p.newRectangleShape(b, 10, 10)
		b:setMassFromShapes()
		bodies[i] = b
	end
	w:setCallbacks(function() end, function() end, function() end)
	setup(w, bodies)
	for i = 1, 60 do w:update(1 / 60) end
	for i, b in ipairs(bodies) do
		local x, y = b:getPosition()
		local finite = x == x and y == y and math.abs(x) < math.huge and math.abs(y) < math.huge
		t.ok(finite or b:isFrozen(), label .. ": body " .. i .. " is finite or frozen")
	end
end

try("gravity", function(w) w:setGravity(0, big) end)
try("velocity", function(w, b) b[1]:setLinearVelocity(big, big) end)
try("spin", function(w, b) b[1]:setAngularVelocity(big) end)
try("forces", function(w, b) for i = 1, 5 do b[i]:applyForce(big, big, 3, 3) end end)
try("impulse", function(w, b) b[1]:applyImpulse(big, -big) end)
try("torque", function(w, b) b[1]:applyTorque(big) end)
try("mass", function(w, b) b[1]:setMass(1e30, 1e30, big, big) end)
try("tiny mass", function(w, b) b[1]:setMass(0, 0, 1e-38, 1e-38) end)
try("negative mass", function(w, b) b[1]:setMass(0, 0, -5, -5) end)
try("damping", function(w, b) b[1]:setLinearDamping(-1e30) b[1]:setAngularDamping(-1e30) end)
try("far away", function(w, b) b[1]:setPosition(big, big) end)
try("spring", function(w, b)
	local d = p.newDistanceJoint(b[1], b[2], 10, 50, 20, 50)
	d:setFrequency(1e30) d:setDamping(-1e30) d:setLength(big)
end)
try("mouse", function(w, b)
	local m = p.newMouseJoint(b[1], 0, 0)
	m:setTarget(big, -big) m:setMaxForce(-big)
end)
try("motor", function(w, b)
	local r = p.newRevoluteJoint(b[1], b[2], 15, 50)
	r:setMotorEnabled(true) r:setMotorSpeed(big) r:setMaxMotorTorque(big)
	r:setLimitsEnabled(true) r:setLimits(-big, big)
	local s = p.newPrismaticJoint(b[3], b[4], 30, 50, 1e19, -1e19)
	s:setMotorEnabled(true) s:setMotorSpeed(-big) s:setMaxMotorForce(big)
	p.newGearJoint(r, s, big)
end)
try("pulley", function(w, b)
	local j = p.newPulleyJoint(b[1], b[2], 0, 0, 50, 0, 10, 50, 20, 50, 1e-6)
	j:setConstant(big) j:setRatio(big) j:setMaxLengths(big, big)
end)
try("surfaces", function(w, b)
	local s = p.newCircleShape(b[1], 3)
	t.eq(pcall(s.setFriction, s, -big), false, "negative friction is refused")
	s:setFriction(big) s:setRestitution(big) s:setDensity(big)
	b[1]:setMassFromShapes()
end)
try("far shape", function(w, b)
	-- A small shape far from its body's origin: its inertia about the
	-- centre of mass cancels out in single precision.
	local far = p.newCircleShape(b[4], 30000, 0, 1)
	b[4]:setMassFromShapes()
	b[4]:setFixedRotation(true)
	b[4]:setFixedRotation(false)
	p.newCircleShape(b[4], -30000, 0, 1)
	far:destroy()
	b[4]:setMassFromShapes()
	b[4]:setMass(30000, 0, 1, 1e-9)
end)
try("steps", function(w) w:update(big) w:update(-1) w:update(0) end)
try("shapes", function(w, b)
	-- The largest outlines the engine can take: 1e8 m from the body.
	p.newCircleShape(b[1], 3e9 - 1e3)
	p.newRectangleShape(b[2], 0, 0, 4e9, 4e9, big)
	p.newPolygonShape(b[3], -3e9, -3e9, 3e9, -3e9, 0, 3e9)
	p.newCircleShape(b[4], 3e9, -3e9, 1)
end)
try("huge world", function(w, b)
	local huge = p.newWorld(-3e9, -3e9, 3e9, 3e9, 0, 300)
	local body = p.newBody(huge, 3e9, -3e9)
	p.newRectangleShape(body, 0, 0, 4e9, 4e9, 1)
	body:setMassFromShapes()
	local other = p.newBody(huge, -3e9, 3e9)
	p.newCircleShape(other, 3e9)
	other:setMassFromShapes()
	for i = 1, 30 do huge:update(1 / 60) end
end)

t.finish()
