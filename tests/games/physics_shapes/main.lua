-- Shapes: outlines and units, mass, surfaces, filters, data and the point,
-- segment and box queries.
local t = require("testlib")
local p = jarn.physics

-- Lists of numbers, each to within 1e-4 unless told otherwise.
local function same(actual, expected, what, tolerance)
	t.near_each(actual, expected, tolerance or 1e-4, what)
end

local w = p.newWorld(-2000, -2000, 2000, 2000, 0, 0)
local body = p.newBody(w, 90, 90)

-- A circle: radius and centre in pixels, 0.5 m and (1, 0) inside.
local circle = p.newCircleShape(body, 30, 0, 15)
t.eq(circle:type(), "CircleShape")
t.eq(circle:getType(), "circle")
t.eq(circle:typeOf("Shape"), true)
t.eq(circle:getRadius(), 15)
same({circle:getLocalCenter()}, {30, 0}, "local centre")
same({circle:getWorldCenter()}, {120, 90}, "world centre")
same({circle:getBoundingBox()}, {105, 105, 105, 75, 135, 75, 135, 105}, "circle box")
t.eq(p.newCircleShape(body, 10):getRadius(), 10)

-- Defaults of every new shape.
t.near(circle:getFriction(), 0.5, 1e-7)
t.near(circle:getRestitution(), 0.1, 1e-7)
t.eq(circle:getDensity(), 1)
t.eq(circle:isSensor(), false)
same({circle:getFilterData()}, {1, 0xFFFF, 0}, "default filter")
circle:setFriction(0.25) circle:setRestitution(0.75) circle:setDensity(3) circle:setSensor(1)
t.eq(circle:getFriction(), 0.25)
t.eq(circle:getRestitution(), 0.75)
t.eq(circle:getDensity(), 3)
t.eq(circle:isSensor(), true)
circle:setSensor()
t.eq(circle:isSensor(), false)

-- A rectangle of 60 x 30 on a body at (90, 90): corners in the outline's
-- order, and its box.
local rect = p.newRectangleShape(body, 60, 30)
t.eq(rect:type(), "PolygonShape")
t.eq(rect:getType(), "polygon")
same({rect:getPoints()}, {60, 75, 120, 75, 120, 105, 60, 105}, "rectangle")
same({rect:getBoundingBox()}, {60, 105, 60, 75, 120, 75, 120, 105}, "rectangle box")
local moved = p.newBody(w, 90, 150)
same({p.newRectangleShape(moved, 60, 30):getBoundingBox()}, {60, 165, 60, 135, 120, 135, 120, 165}, "box at 150")
-- Offset and turned a quarter: the corners follow.
local turned = p.newRectangleShape(moved, 30, 0, 60, 30, math.pi / 2)
same({turned:getPoints()}, {135, 120, 135, 180, 105, 180, 105, 120}, "turned rectangle", 1e-3)

-- Mass from the shapes' densities: a 1 m x 1 m box of density 2 at meter 30.
local heavy = p.newBody(w, 0, 0)
local square = p.newRectangleShape(heavy, 30, 30)
square:setDensity(2)
t.eq(heavy:getMass(), 0, "shapes do not change the mass by themselves")
t.eq(heavy:isStatic(), true)
heavy:setMassFromShapes()
t.near(heavy:getMass(), 2, 1e-6)
t.near(heavy:getInertia(), 2 / 6, 1e-6)
t.eq(heavy:isDynamic(), true)
-- An off-centre circle moves the centre of mass; the inertia is about it.
local disc = p.newBody(w, 0, 0)
p.newCircleShape(disc, 30, 0, 30)
disc:setMassFromShapes()
t.near(disc:getMass(), math.pi, 1e-5)
same({disc:getLocalCenter()}, {30, 0}, "centre of mass")
t.near(disc:getInertia(), math.pi / 2, 1e-5)
-- A mass set by hand survives new shapes.
disc:setMass(0, 0, 5, 7)
p.newCircleShape(disc, 40)
t.eq(disc:getMass(), 5)
t.eq(disc:getInertia(), 7)

-- Category numbers and bits.
local s = p.newCircleShape(p.newBody(w, 0, 0), 5)
s:setCategory(1, 3, 3)
same({s:getFilterData()}, {5, 0xFFFF, 0}, "categories 1 and 3")
same({s:getCategory()}, {1, 3}, "category list")
s:setCategory(16, 1.9, "2")
same({s:getCategory()}, {1, 2, 16}, "16, 1.9 and a string")
s:setCategory()
t.eq(select("#", s:getCategory()), 0)
s:setMask(2)
same({s:getFilterData()}, {0, 0xFFFD, 0}, "mask without 2")
same({s:getMask()}, {2}, "mask list")
s:setMask()
t.eq(select("#", s:getMask()), 0)
same({s:getFilterData()}, {0, 0xFFFF, 0}, "empty mask")
s:setGroupIndex(40000)
t.eq(s:getGroupIndex(), -25536)
s:setFilterData(0x12345, -1, 0x18000)
same({s:getFilterData()}, {0x2345, 0xFFFF, -32768}, "low 16 bits")

-- Script values.
t.eq(s:getData(), nil)
local first = {}
s:setData(first)
t.eq(s:getData(), first)
s:setData("second")
t.eq(s:getData(), "second")
s:setData(nil)
t.eq(s:getData(), nil)

-- The Body a shape is on, through a proxy of its own.
local shapeBody = s:getBody()
t.eq(shapeBody:type(), "Body")
t.ok(shapeBody ~= body)
t.eq(rect:getBody():getX(), 90)

-- Point and segment tests in pixels; the normal's length is the meter.
local ball = p.newCircleShape(p.newBody(w, 300, 300), 30)
t.eq(ball:testPoint(300, 300), true)
t.eq(ball:testPoint(320, 320), true)
t.eq(ball:testPoint(340, 300), false)
local hit = {ball:testSegment(200, 300, 400, 300)}
same(hit, {70 / 200, -30, 0}, "head-on hit", 1e-4)
t.eq(select("#", ball:testSegment(200, 400, 400, 400)), 0, "a miss")
hit = {rect:testSegment(90, 0, 90, 90)}
same(hit, {75 / 90, 0, -30}, "rectangle hit", 1e-4)

-- Polygons over the hull of their points, in the hull's counter-clockwise
-- order from the lowest point.
local origin = p.newBody(w, 0, 0)
local square10 = {0, 0, 10, 0, 10, 10, 0, 10}
local cases = {
	{ {0, 0, 10, 0, 10, 10, 0, 10}, square10 },
	{ {10, 10, 0, 10, 0, 0, 10, 0}, square10 },
	{ {0, 10, 10, 10, 10, 0, 0, 0}, square10 },
	{ {0, 0, 10, 0, 10, 10, 0, 10, 5, 5}, square10 },
	{ {0, 0, 5, 0, 10, 0, 10, 10, 0, 10}, square10 },
	{ {0, 0, 10, 0, 0, 0, 10, 10, 0, 10, 10, 10}, square10 },
	{ {0, 0, 10, 0, 0, 10}, {0, 0, 10, 0, 0, 10} },
	{ {0, 0, 10, 0, 10, 10, 5, 15, 0, 10, 5, 5}, {0, 0, 10, 0, 10, 10, 5, 15, 0, 10} },
}
for i, case in ipairs(cases) do
	local poly = p.newPolygonShape(origin, unpack(case[1]))
	same({poly:getPoints()}, case[2], "polygon " .. i)
end
-- A clockwise triangle is turned around; the first point stays first.
same({p.newPolygonShape(origin, 0, 0, 0, 10, 10, 0):getPoints()}, {0, 0, 10, 0, 0, 10}, "clockwise triangle")
-- With an even count the argument after the body is not read.
same({p.newPolygonShape(origin, "skipped", 0, 0, 10, 0, 10, 10):getPoints()}, {0, 0, 10, 0, 10, 10}, "even")
-- A value that is not a number reads as 0.
same({p.newPolygonShape(origin, {}, 0, 10, 0, 10, 10):getPoints()}, {0, 0, 10, 0, 10, 10}, "table as 0")

-- Methods of the base type answer every kind.
for _, shape in ipairs({circle, rect}) do
	for _, name in ipairs({"getType", "setFriction", "setRestitution", "setDensity", "setSensor", "getFriction",
			"getRestitution", "getDensity", "getBody", "isSensor", "testPoint", "testSegment", "setFilterData",
			"getFilterData", "setCategory", "getCategory", "setMask", "getMask", "setData", "getData",
			"getBoundingBox", "getGroupIndex", "setGroupIndex", "destroy"}) do
		t.eq(type(shape[name]), "function", name)
	end
end
t.eq(circle.getPoints, nil)
t.eq(rect.getRadius, nil)

t.finish()
