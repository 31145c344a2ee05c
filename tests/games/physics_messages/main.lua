-- The exact messages of every refused call. Errors raised by native code
-- may carry a "chunk:line: " prefix; it is not part of the message.
local t = require("testlib")
local p = jarn.physics

local function raises(message, f, ...)
	local ok, err = pcall(f, ...)
	if ok then
		t.fail("expected the error " .. string.format("%q", message) .. ", none was raised")
		return
	end
	t.eq(string.gsub(err, "^[^:\n]+:%d+: ", ""), message, "message")
end

local w = p.newWorld(-1000, -1000, 1000, 1000, 0, 0)
local other = p.newWorld(100, 100)
local static = p.newBody(w, 0, 0)
local function dynamic(x, y)
	local b = p.newBody(w, x, y)
	p.newCircleShape(b, 5)
	b:setMassFromShapes()
	return b
end
local a, b = dynamic(0, 0), dynamic(100, 0)
local stranger = p.newBody(other, 10, 10)
local circle = p.newCircleShape(a, 10)
local rect = p.newRectangleShape(b, 10, 10)
local revolute = p.newRevoluteJoint(a, b, 50, 0)
local prismatic = p.newPrismaticJoint(static, b, 100, 0, 1, 0)
local distance = p.newDistanceJoint(a, b, 0, 0, 100, 0)
local pulley = p.newPulleyJoint(a, b, 0, -100, 100, -100, 0, 0, 100, 0)
local contact
w:setCallbacks(function(_, _, c) contact = c end)
local touching = dynamic(500, 500)
local touching2 = dynamic(505, 500)
w:update(1 / 60)
t.ok(contact, "a contact to test with")

local huge = math.huge
local nan = 0 / 0
local count = "Incorrect number of parameters"
local finite = "Numbers must be finite."
local degenerate = "Polygon degenerated to less than three points."
local pair = "Joint bodies must be two different bodies of one world."
local crossed = "Lower limit must not exceed upper limit."
local range = "Values must be in range 1-16."
local function args(got, low, high)
	return string.format("Incorrect number of arguments. Got [%d], expected [%d-%d]", got, low, high)
end
local function bad(n, expected, got)
	return string.format("bad argument #%d to '?' (%s expected, got %s)", n, expected, got)
end

local cases = {
	-- factories
	{ count, p.newWorld },
	{ count, p.newWorld, 1, 2, 3 },
	{ count, p.newWorld, 1, 2, 3, 4 },
	{ count, p.newWorld, 1, 2, 3, 4, 5 },
	{ count, p.newWorld, 1, 2, 3, 4, 5, 6, 7, 8, 9 },
	{ bad(1, "number", "string"), p.newWorld, "x", 1 },
	{ "Meter must be at least 1.", p.newWorld, 0, 0, 10, 10, 0, 0, true, 0 },
	{ "Meter must be at least 1.", p.newWorld, 0, 0, 10, 10, 0, 0, true, -30 },
	{ "Invalid world box.", p.newWorld, 10, 0, 0, 10, 0, 0 },
	{ "Invalid world box.", p.newWorld, -5, 10 },
	{ "Invalid world box.", p.newWorld, 3.1e9, 10 },
	{ "Invalid world box.", p.newWorld, -3.1e9, 0, 10, 10, 0, 0 },
	{ "Shape is too large.", p.newCircleShape, a, 3.1e9 },
	{ "Shape is too large.", p.newCircleShape, a, 3.1e9, 0, 1 },
	{ "Shape is too large.", p.newRectangleShape, a, 6.1e9, 1 },
	{ "Shape is too large.", p.newPolygonShape, a, 0, 0, 1, 0, 0, -3.1e9 },
	{ finite, p.newWorld, huge, 10 },
	{ finite, p.newWorld, 0, 0, 10, 10, nan, 0 },
	{ "Incorrect parameter type: expected userdata.", p.newBody },
	{ "Incorrect parameter type: expected userdata.", p.newBody, 5 },
	{ "Incorrect parameter type: expected World", p.newBody, a },
	{ finite, p.newBody, w, huge },
	{ bad(3, "number", "table"), p.newBody, w, 0, {} },
	{ "Incorrect parameter type: expected Body", p.newCircleShape, w },
	{ count, p.newCircleShape, a },
	{ count, p.newCircleShape, a, 1, 2 },
	{ count, p.newCircleShape, a, 1, 2, 3, 4 },
	{ "Circle radius must be positive.", p.newCircleShape, a, 0 },
	{ "Circle radius must be positive.", p.newCircleShape, a, 1, 1, -5 },
	{ "Incorrect parameter type: expected Body", p.newRectangleShape, w, 1, 1 },
	{ count, p.newRectangleShape, a, 1 },
	{ count, p.newRectangleShape, a, 1, 2, 3 },
	{ count, p.newRectangleShape, a, 1, 2, 3, 4, 5, 6 },
	{ "Rectangle width and height must be positive.", p.newRectangleShape, a, 0, 10 },
	{ "Rectangle width and height must be positive.", p.newRectangleShape, a, 0, 0, 10, -1 },
	{ degenerate, p.newRectangleShape, a, 0.001, 10 },
	{ "Incorrect number of arguments. Got [5], expected at least [7]", p.newPolygonShape, a, 0, 0, 1, 1 },
	{ "Incorrect number of arguments. Got [6], expected at least [7]", p.newPolygonShape, a, 0, 0, 1, 1, 2 },
	{ "Incorrect parameter type: expected Body", p.newPolygonShape, w, 0, 0, 1, 0, 0, 1 },
	{ degenerate, p.newPolygonShape, a, 0, 0, 1, 0, 2, 0, 3, 0 },
	{ degenerate, p.newPolygonShape, a, 0, 0, 1, 0, 2, 0 },
	{ degenerate, p.newPolygonShape, a, 1, 1, 1, 1, 1, 1, 1, 1 },
	{ degenerate, p.newPolygonShape, a, 0, 0, 0.01, 0, 0, 0.01 },
	{ "Polygon has more than 8 vertices.", p.newPolygonShape, a,
		10, 0, 7, 7, 0, 10, -7, 7, -10, 0, -7, -7, 0, -10, 7, -7, 9, 4 },
	{ finite, p.newPolygonShape, a, 0, 0, 10, 0, huge, 10 },
	{ finite, p.newPolygonShape, a, 0, 0, 10, 0, "nan", 10 },
	{ pair, p.newDistanceJoint, a, a, 0, 0, 1, 1 },
	{ pair, p.newDistanceJoint, a, stranger, 0, 0, 1, 1 },
	{ "Incorrect parameter type: expected Body", p.newDistanceJoint, a, revolute, 0, 0, 1, 1 },
	{ bad(6, "number", "no value"), p.newDistanceJoint, a, b, 0, 0, 1 },
	{ "Mouse joint needs a body with mass.", p.newMouseJoint, static, 0, 0 },
	{ pair, p.newRevoluteJoint, b, b, 0, 0 },
	{ "Prismatic axis must not be zero.", p.newPrismaticJoint, a, b, 0, 0, 0, 0 },
	{ pair, p.newPrismaticJoint, stranger, b, 0, 0, 1, 0 },
	{ "Pulley ratio must be positive.", p.newPulleyJoint, a, b, 0, 0, 1, 0, 0, 1, 1, 1, 0 },
	{ "Pulley ratio must be positive.", p.newPulleyJoint, a, b, 0, 0, 1, 0, 0, 1, 1, 1, -2 },
	{ pair, p.newPulleyJoint, a, a, 0, 0, 1, 0, 0, 1, 1, 1 },
	{ "Gear joints couple revolute and prismatic joints only.", p.newGearJoint, distance, revolute },
	{ "Gear joints couple revolute and prismatic joints only.", p.newGearJoint, revolute, pulley },
	{ pair, p.newGearJoint, revolute, prismatic },
	{ pair, p.newGearJoint, revolute, revolute },
	{ "Incorrect parameter type: expected Joint", p.newGearJoint, revolute, a },

	-- World
	{ "Incorrect parameter type: expected World", w.update, a, 1 },
	{ bad(2, "number", "no value"), w.update, w },
	{ finite, w.update, w, huge },
	{ args(0, 1, 4), w.setCallbacks, w },
	{ args(5, 1, 4), w.setCallbacks, w, print, print, print, print, print },
	{ "Meter must be at least 1.", w.setMeter, w, 0 },
	{ bad(2, "number", "string"), w.setGravity, w, "x", 0 },

	-- Body
	{ "Wrong number of parameters.", a.applyForce, a, 10, 0, 5 },
	{ "Wrong number of parameters.", a.applyImpulse, a, 10, 0, 5, 5, 5 },
	{ bad(2, "number", "string"), a.applyImpulse, a, "x", 0, 5 },
	{ bad(3, "number", "no value"), a.applyForce, a, 1 },
	{ finite, a.setPosition, a, 0, nan },
	{ "Incorrect parameter type: expected Body", a.getX, circle },
	{ "Incorrect parameter type: expected userdata.", a.getX, "body" },
	{ bad(5, "number", "no value"), a.setMass, a, 0, 0, 1 },

	-- Shapes
	{ "Incorrect parameter type: expected Shape", circle.getFriction, a },
	{ "Incorrect parameter type: expected Shape", circle.getFriction, contact },
	{ "Incorrect parameter type: expected CircleShape", circle.getRadius, rect },
	{ "Incorrect parameter type: expected PolygonShape", rect.getPoints, circle },
	{ args(3, 4, 4), circle.testSegment, circle, 1, 2, 3 },
	{ args(5, 4, 4), circle.testSegment, circle, 1, 2, 3, 4, 5 },
	{ finite, circle.testSegment, circle, huge, 0, 0, 0 },
	{ args(0, 1, 1), circle.setData, circle },
	{ args(2, 1, 1), circle.setData, circle, 1, 2 },
	{ args(1, 0, 0), circle.getData, circle, 1 },
	{ args(1, 0, 0), circle.getBoundingBox, circle, 1 },
	{ range, circle.setCategory, circle, 0 },
	{ range, circle.setCategory, circle, 1, 17 },
	{ range, circle.setCategory, circle, -1 },
	{ range, circle.setCategory, circle, 0.5 },
	{ range, circle.setCategory, circle, {} },
	{ range, circle.setMask, circle, 2, 17 },
	{ bad(3, "number", "no value"), circle.setFilterData, circle, 1 },

	-- Contact
	{ args(2, 1, 1), contact.getPosition, contact, 1 },
	{ args(2, 1, 1), contact.getVelocity, contact, 1 },
	{ args(3, 1, 1), contact.getNormal, contact, 1, 2 },
	{ "Incorrect parameter type: expected Contact", contact.getSeparation, circle },

	-- Joints
	{ "Incorrect parameter type: expected PrismaticJoint", prismatic.getJointTranslation, revolute },
	{ "Incorrect parameter type: expected RevoluteJoint", revolute.getJointAngle, prismatic },
	{ "Incorrect parameter type: expected Joint", revolute.getAnchors, a },
	{ crossed, revolute.setLimits, revolute, 1, 0 },
	{ crossed, revolute.setLowerLimit, revolute, 1 },
	{ crossed, prismatic.setUpperLimit, prismatic, -1 },
	{ crossed, prismatic.setLimits, prismatic, 10, 5 },
	{ "Pulley ratio must be positive.", pulley.setRatio, pulley, 0 },
	{ bad(2, "number", "string"), pulley.setMaxLengths, pulley, "x" },
	{ bad(2, "number", "no value"), distance.setLength, distance },
}
for i, case in ipairs(cases) do
	raises(case[1], case[2], unpack(case, 3, table.maxn(case)))
end

-- Refusals of what the engine cannot take: a gear between joints whose
-- second bodies have no mass yet, a mass or an axis that overflows.
do
	local light1, light2 = p.newBody(w, 300, 0), p.newBody(w, 330, 0)
	p.newCircleShape(light1, 5)
	p.newCircleShape(light2, 5)
	local hinge1 = p.newRevoluteJoint(static, light1, 300, 0)
	local hinge2 = p.newRevoluteJoint(static, light2, 330, 0)
	local dense = p.newBody(w, 400, 0)
	p.newCircleShape(dense, 100):setDensity(3e38)
	local refusals = {
		{ "Gear joints need joints whose second bodies have mass.", p.newGearJoint, hinge1, hinge2 },
		{ "Gear joints need joints whose second bodies have mass.", p.newGearJoint, revolute, hinge2 },
		{ "Mass is too large.", dense.setMassFromShapes, dense },
		{ "Prismatic axis is too long.", p.newPrismaticJoint, a, b, 0, 0, 3e38, 3e38 },
		{ "Prismatic axis is too long.", p.newPrismaticJoint, a, b, 0, 0, 0, -2e19 },
	}
	for _, case in ipairs(refusals) do
		raises(case[1], case[2], unpack(case, 3, table.maxn(case)))
	end
	t.eq(dense:getMass(), 0, "a refused mass changes nothing")
	light1:setMassFromShapes()
	light2:setMassFromShapes()
	t.eq(p.newGearJoint(hinge1, hinge2):getType(), "gear", "with mass given, the gear is made")
end

-- With several bad arguments, the error names the first, as Lua's own
-- functions do, whatever the compiler.
local mouse = p.newMouseJoint(a, 0, 0)
local first = {
	{ 2, a.setPosition, a, "x", "y" },
	{ 2, a.setLinearVelocity, a, "x", "y" },
	{ 2, a.getWorldPoint, a, "x", "y" },
	{ 2, a.getLocalVector, a, "x", "y" },
	{ 2, a.setMass, a, "x", "y", "m", "i" },
	{ 4, a.applyForce, a, 1, 0, "x", "y" },
	{ 4, a.applyImpulse, a, 1, 0, "x", "y" },
	{ 2, w.setGravity, w, "x", "y" },
	{ 2, mouse.setTarget, mouse, "x", "y" },
	{ 2, circle.testPoint, circle, "x", "y" },
	{ 2, revolute.setLimits, revolute, "x", "y" },
	{ 2, p.newBody, w, "x", "y" },
	{ 3, p.newDistanceJoint, a, b, "x", "y", "x", "y" },
}
for _, case in ipairs(first) do
	raises(bad(case[1], "number", "string"), case[2], unpack(case, 3, table.maxn(case)))
end
mouse:destroy()

-- Refused calls change nothing.
circle:setCategory(3)
raises(range, circle.setCategory, circle, 2, 0)
t.eq(circle:getCategory(), 3)
t.eq(select(2, revolute:getLimits()), 0)
local bodies = w:getBodyCount()
raises(degenerate, p.newPolygonShape, a, 0, 0, 1, 0, 2, 0, 3, 0)
t.eq(w:getBodyCount(), bodies)

-- A method on a destroyed proxy is refused; destroy again does nothing.
local gone = p.newBody(w, 0, 0)
gone:destroy()
raises("Incorrect parameter type: expected Body", gone.getX, gone)
gone:destroy()
local shape = p.newCircleShape(a, 3)
shape:destroy()
raises("Incorrect parameter type: expected Shape", shape.getData, shape)
distance:destroy()
raises("Incorrect parameter type: expected DistanceJoint", distance.getLength, distance)

t.finish()
