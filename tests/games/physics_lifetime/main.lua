-- Physics objects let go in every order: worlds, bodies, shapes, joints and
-- contacts outlive what they hang on without harm, and each piece leaves
-- the engine exactly when the last holder lets it go.
local t = require("testlib")
local p = jarn.physics

local function full()
	collectgarbage()
	collectgarbage()
end

-- A body outlives its proxy while a shape holds it.
do
	local w = p.newWorld(-500, -500, 500, 500, 0, 100)
	local body = p.newBody(w, 0, 0, 1, 1)
	local shape = p.newCircleShape(body, 10)
	body = nil
	full()
	t.eq(w:getBodyCount(), 2, "kept by its shape")
	local again = shape:getBody()
	w:update(1 / 60)
	t.ok(again:getY() > 0, "still simulated")
	again:destroy()
	full()
	t.eq(w:getBodyCount(), 2, "the shape still holds it")
	shape:destroy()
	t.eq(w:getBodyCount(), 1, "gone with its last shape")
end

-- A world outlives its proxy while a body holds it.
do
	local w = p.newWorld(-500, -500, 500, 500, 0, 100)
	local body = p.newBody(w, 0, 0, 1, 1)
	w = nil
	full()
	t.eq(body:getY(), 0)
	body:setY(30)
	t.eq(body:getY(), 30)
end

-- Scenes of every kind of object, let go in shuffled orders, with steps
-- and collections between; contacts kept from callbacks go last.
local seed = 12345
local function random(n)
	seed = (seed * 1103515245 + 12345) % 2147483648
	return seed % n + 1
end

local kept = {}
local function scene()
	local objects = {}
	local w = p.newWorld(-2000, -2000, 2000, 2000, 0, 300)
	objects[#objects + 1] = w
	local ground = p.newBody(w, 0, 200)
	objects[#objects + 1] = ground
	objects[#objects + 1] = p.newRectangleShape(ground, 800, 20)
	local bodies = {}
	for i = 1, 4 do
		local b = p.newBody(w, i * 40 - 100, 150)
		local s = (i % 2 == 0) and p.newCircleShape(b, 12) or p.newPolygonShape(b, 0, 0, 20, 0, 20, 20, 0, 20, 10, 25)
		s:setData({i})
		b:setMassFromShapes()
		bodies[i] = b
		objects[#objects + 1] = b
		objects[#objects + 1] = s
	end
	local revolute = p.newRevoluteJoint(ground, bodies[1], bodies[1]:getX(), bodies[1]:getY())
	local prismatic = p.newPrismaticJoint(ground, bodies[2], bodies[2]:getX(), bodies[2]:getY(), 0, 1)
	for _, j in ipairs({
		revolute, prismatic,
		p.newGearJoint(revolute, prismatic, 2),
		p.newDistanceJoint(bodies[3], bodies[4], bodies[3]:getX(), 150, bodies[4]:getX(), 150),
		p.newMouseJoint(bodies[3], 0, 0),
		p.newPulleyJoint(bodies[3], bodies[4], -60, 0, 60, 0, -60, 150, 60, 150, 1.5),
	}) do
		objects[#objects + 1] = j
	end
	w:setCallbacks(function(a, b, c) if random(4) == 1 then kept[#kept + 1] = c end end, nil,
		function(a, b, c) if random(4) == 1 then kept[#kept + 1] = c end end)
	return objects, w
end

for round = 1, 40 do
	local objects, w = scene()
	w:update(1 / 60)
	w = nil
	while #objects > 0 do
		local i = random(#objects)
		local victim = table.remove(objects, i)
		if random(2) == 1 and victim.destroy then
			victim:destroy()
		end
		victim = nil
		if random(3) == 1 then full() end
		-- Whatever world is still held somewhere steps on.
		for _, o in ipairs(objects) do
			if o:type() == "World" then o:update(1 / 60) break end
		end
	end
	full()
	if #kept > 20 then
		for _, c in ipairs(kept) do
			local x, y = c:getPosition()
			t.eq(type(x), "number")
		end
		kept = {}
	end
end

-- Let the last scene live on to the end, so that closing the state lets
-- everything go at once.
survivors = scene()
t.finish()
