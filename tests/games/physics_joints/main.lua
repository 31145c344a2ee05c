-- Every joint kind made and read back, in pixels where lengths are involved.
local t = require("testlib")
local p = jarn.physics

-- Lists of numbers, each to within 1e-4 unless told otherwise.
local function same(actual, expected, what, tolerance)
	t.near_each(actual, expected, tolerance or 1e-4, what)
end

local w = p.newWorld(-3000, -3000, 3000, 3000, 0, 0)
local ground = p.newBody(w, 0, 0)
local function dynamic(x, y)
	local b = p.newBody(w, x, y)
	p.newCircleShape(b, 5)
	b:setMassFromShapes()
	return b
end
local a, b = dynamic(0, 0), dynamic(90, 120)

-- Distance: the rest length is the anchors' distance, 5 m = 150 px.
local d = p.newDistanceJoint(a, b, 0, 0, 90, 120)
t.eq(d:type(), "DistanceJoint")
t.eq(d:getType(), "distance")
t.near(d:getLength(), 150, 1e-4)
t.eq(d:getFrequency(), 0)
t.eq(d:getDamping(), 0)
t.eq(d:getCollideConnected(), false)
same({d:getAnchors()}, {0, 0, 90, 120}, "distance anchors")
t.eq(select("#", d:getReactionForce()), 2)
t.eq(type(d:getReactionTorque()), "number")
d:setLength(60) d:setFrequency(4) d:setDamping(0.5)
t.near(d:getLength(), 60, 1e-4)
t.eq(d:getFrequency(), 4)
t.eq(d:getDamping(), 0.5)
d:setCollideConnected(true)
t.eq(d:getCollideConnected(), true)
t.eq(w:getJointCount(), 1)

-- Mouse: the maximum force is 1000 times the body's mass.
local heavy = p.newBody(w, 45, 60, 2, 1)
local m = p.newMouseJoint(heavy, 45, 60)
t.eq(m:getType(), "mouse")
t.eq(m:getMaxForce(), 2000)
same({m:getTarget()}, {45, 60}, "mouse target")
m:setTarget(75, 90)
same({m:getTarget()}, {75, 90}, "new target")
m:setMaxForce(10)
t.eq(m:getMaxForce(), 10)
-- The body follows the target.
for i = 1, 120 do w:update(1 / 60) end
t.near(heavy:getX(), 75, 3)
t.near(heavy:getY(), 90, 3)

-- Revolute: limits and motor off, every value raw.
local r1, r2 = dynamic(300, 0), dynamic(330, 0)
local r = p.newRevoluteJoint(r1, r2, 315, 0)
t.eq(r:getType(), "revolute")
t.eq(r:isLimitsEnabled(), false)
t.eq(r:isMotorEnabled(), false)
same({r:getLimits()}, {0, 0}, "revolute limits")
same({r:getAnchors()}, {315, 0, 315, 0}, "revolute anchors")
r:setLimits(-0.5, 0.5)
same({r:getLimits()}, {-0.5, 0.5}, "set limits")
r:setLowerLimit(-0.25)
t.eq(r:getUpperLimit(), 0.5)
r:setUpperLimit(0.75)
t.eq(r:getLowerLimit(), -0.25)
r:setLimitsEnabled(1) r:setMotorEnabled(true)
t.eq(r:isLimitsEnabled(), true)
t.eq(r:isMotorEnabled(), true)
r:setMotorSpeed(2) r:setMaxMotorTorque(5)
t.eq(r:getMotorSpeed(), 2)
t.eq(r:getMaxMotorTorque(), 5)
t.eq(type(r:getMotorTorque()), "number")
t.eq(type(r:getJointAngle()), "number")
t.eq(type(r:getJointSpeed()), "number")

-- Prismatic: limits on from 0 to 100 engine meters, motor off.
local slider = dynamic(600, 0)
local pj = p.newPrismaticJoint(ground, slider, 600, 0, 1, 0)
t.eq(pj:getType(), "prismatic")
t.eq(pj:isLimitsEnabled(), true)
t.eq(pj:isMotorEnabled(), false)
t.eq(pj:getLowerLimit(), 0)
t.eq(pj:getUpperLimit(), 3000)
same({pj:getLimits()}, {0, 3000}, "prismatic limits")
pj:setUpperLimit(150)
same({pj:getLimits()}, {0, 150}, "upper 150")
pj:setLowerLimit(-30)
same({pj:getLimits()}, {-30, 150}, "lower -30")
pj:setMotorSpeed(2) pj:setMaxMotorForce(50)
t.eq(pj:getMotorSpeed(), 2, "not scaled")
t.eq(pj:getMaxMotorForce(), 50)
t.eq(pj.getJointAngle, nil)
-- Moved 2 m along the axis: 60 px.
slider:setX(660)
t.near(pj:getJointTranslation(), 60, 1e-3)
slider:setLinearVelocity(30, 0)
t.near(pj:getJointSpeed(), 30, 1e-3)
t.eq(type(pj:getMotorForce()), "number")

-- Motor and limit settings change only the setting: sleeping bodies stay
-- asleep, on both kinds.
local sleepers = {}
do
	local s1, s2 = dynamic(2400, 0), dynamic(2430, 0)
	sleepers.revolute = {p.newRevoluteJoint(s1, s2, 2415, 0), s1, s2}
	local s3, s4 = dynamic(2400, 300), dynamic(2430, 300)
	sleepers.prismatic = {p.newPrismaticJoint(s3, s4, 2415, 300, 1, 0), s3, s4}
end
local settings = {
	{"setMotorEnabled", true}, {"setMotorSpeed", 3}, {"setLimitsEnabled", false}, {"setLimitsEnabled", true},
	{"setLimits", -1, 1}, {"setLowerLimit", -2}, {"setUpperLimit", 2},
}
for kind, set in pairs(sleepers) do
	local joint, body1, body2 = set[1], set[2], set[3]
	local force = kind == "revolute" and "setMaxMotorTorque" or "setMaxMotorForce"
	for _, case in ipairs(settings) do
		body1:putToSleep() body2:putToSleep()
		joint[case[1]](joint, case[2], case[3])
		t.eq(body1:isSleeping() and body2:isSleeping(), true, kind .. " " .. case[1])
	end
	joint[force](joint, 9)
	t.eq(body1:isSleeping() and body2:isSleeping(), true, kind .. " " .. force)
end

-- Pulley: collide-connected by default, ratio 1 unless given.
local p1, p2 = dynamic(900, 300), dynamic(1200, 300)
local pulley = p.newPulleyJoint(p1, p2, 900, 0, 1200, 0, 900, 300, 1200, 300)
t.eq(pulley:getType(), "pulley")
t.eq(pulley:getCollideConnected(), true)
t.eq(pulley:getRatio(), 1)
same({pulley:getGroundAnchors()}, {900, 0, 1200, 0}, "ground anchors")
t.near(pulley:getConstant(), 600, 1e-3)
t.near(pulley:getLength1(), 300, 1e-3)
t.near(pulley:getLength2(), 300, 1e-3)
-- Constant 10 m, ratio 2: the maxima are capped at 6 m and 4 m.
pulley:setRatio(2)
pulley:setConstant(300)
t.near(pulley:getConstant(), 300, 1e-3)
t.eq(pulley:getRatio(), 2)
same({pulley:getMaxLengths()}, {180, 120}, "reset by the constant")
pulley:setMaxLengths(600, 600)
same({pulley:getMaxLengths()}, {180, 120}, "capped")
pulley:setMaxLengths(30, 0)
same({pulley:getMaxLengths()}, {30, 120}, "one side")
pulley:setMaxLengths(0, -5)
same({pulley:getMaxLengths()}, {30, 120}, "nothing changes")
pulley:setMaxLengths()
same({pulley:getMaxLengths()}, {30, 120}, "no arguments")
pulley:setRatio(1)
t.near(pulley:getConstant(), 300, 1e-3)
same({pulley:getMaxLengths()}, {30, 120}, "ratio keeps them")
local withRatio = p.newPulleyJoint(p1, p2, 900, 0, 1200, 0, 900, 300, 1200, 300, 3)
t.eq(withRatio:getRatio(), 3)

-- The maximum lengths hold: the heavier side sinks until its rope is as
-- long as its maximum, (constant - 2 m) / ratio.
do
	local hanging = p.newWorld(-3000, -3000, 3000, 3000, 0, 300)
	local light, heavy = p.newBody(hanging, 0, 300), p.newBody(hanging, 300, 300)
	p.newCircleShape(light, 5)
	p.newCircleShape(heavy, 10)
	light:setMassFromShapes()
	heavy:setMassFromShapes()
	local rope = p.newPulleyJoint(light, heavy, 0, 0, 300, 0, 0, 300, 300, 300)
	t.eq(hanging:getJointCount(), 1, "the limits are not joints of their own")
	same({rope:getMaxLengths()}, {540, 540}, "maxima from the constant", 1e-3)
	for i = 1, 300 do hanging:update(1 / 60) end
	t.near(rope:getLength2(), 540, 0.5, "held at its maximum")
	t.near(heavy:getY(), 540, 0.5)
	t.near(rope:getLength1(), 60, 0.5)
	rope:setMaxLengths(0, 450)
	heavy:wakeUp()
	for i = 1, 120 do hanging:update(1 / 60) end
	t.near(rope:getLength2(), 450, 0.5, "a shorter maximum pulls it up")
	rope:destroy()
	t.eq(hanging:getJointCount(), 0)
end

-- Gear: couples a revolute and a prismatic joint.
local wheel = dynamic(1500, 0)
local axle = p.newRevoluteJoint(ground, wheel, 1500, 0)
local rail = dynamic(1800, 0)
local track = p.newPrismaticJoint(ground, rail, 1800, 0, 0, 1)
track:setLimitsEnabled(false)
local gear = p.newGearJoint(axle, track)
t.eq(gear:getType(), "gear")
t.eq(gear:getRatio(), 1)
gear:setRatio(2)
t.eq(gear:getRatio(), 2)
local other = p.newGearJoint(axle, track, 0.5)
t.eq(other:getRatio(), 0.5)
other:destroy()
wheel:setAngularVelocity(1)
for i = 1, 10 do w:update(1 / 60) end
t.ok(math.abs(rail:getY()) > 0.01, "the gear moves the rail")

-- Every kind answers the base methods through its own table.
for _, j in ipairs({d, m, r, pj, pulley, gear}) do
	t.eq(j:typeOf("Joint"), true)
	for _, name in ipairs({"getType", "getAnchors", "getReactionForce", "getReactionTorque",
			"setCollideConnected", "getCollideConnected", "destroy"}) do
		t.eq(type(j[name]), "function", j:type() .. "." .. name)
	end
end

-- Destroying a joint takes it out of the world at once.
local count = w:getJointCount()
d:destroy()
d:destroy()
t.eq(w:getJointCount(), count - 1)

t.finish()
