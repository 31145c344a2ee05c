-- Contact callbacks: run after the step with the shapes' values and a
-- snapshot of the point, in pixels; add, persist, remove in that order.
local t = require("testlib")
local p = jarn.physics

local function scene(meter, gravity)
	local w = p.newWorld(-1000, -1000, 1000, 1000, 0, gravity or 0, true, meter)
	local floor = p.newBody(w, 0, 0)
	local floorShape = p.newRectangleShape(floor, 0, 30, 300, 30)
	floorShape:setData("floor")
	local ball = p.newBody(w, 0, -20)
	local ballShape = p.newCircleShape(ball, 10)
	ballShape:setData({name = "ball"})
	ball:setMassFromShapes()
	return w, floor, floorShape, ball, ballShape
end

-- A ball falling onto a floor: one point added, with everything in pixels.
for _, meter in ipairs({30, 50}) do
	local w, floor, floorShape, ball, ballShape = scene(meter)
	local log = {}
	w:setCallbacks(function(a, b, c)
		log[#log + 1] = {kind = "add", a = a, b = b, c = c, x = {c:getPosition()}, n = {c:getNormal()},
			v = {c:getVelocity()}, s = c:getSeparation(), f = c:getFriction(), r = c:getRestitution()}
		-- The step is over: the world may change here.
		local extra = p.newBody(w, 500, 500)
		p.newCircleShape(extra, 5)
		extra:destroy()
	end, function(a, b, c)
		log[#log + 1] = {kind = "persist", a = a, b = b}
	end, function(a, b, c)
		log[#log + 1] = {kind = "remove", a = a, b = b}
	end)
	ball:setLinearVelocity(0, 60)
	local steps = 0
	while #log == 0 and steps < 60 do
		w:update(1 / 60)
		steps = steps + 1
	end
	t.eq(#log, 1, "one point of a circle")
	local e = log[1]
	t.eq(e.kind, "add")
	-- The floor's shape is the first of the pair here, the ball second.
	local floorFirst = e.a == "floor"
	local other = floorFirst and e.b or e.a
	t.eq(type(other), "table")
	t.eq(other.name, "ball")
	t.near(e.x[1], 0, 1e-3, "contact x at meter " .. meter)
	t.near(e.x[2], 15, 1.5, "contact y at meter " .. meter)
	t.near(math.sqrt(e.n[1] ^ 2 + e.n[2] ^ 2), meter, 1e-3, "the normal's length is the meter")
	t.near(math.abs(e.n[2]), meter, 1e-3)
	t.ok(e.s <= 0.5, "separation in pixels")
	t.near(math.abs(e.v[2]), 60, 1, "closing speed in pixels")
	-- Friction and restitution mixed by the engine: sqrt(0.5 * 0.5), max.
	t.near(e.f, 0.5, 1e-6)
	t.near(e.r, 0.1, 1e-6)
	-- Going on touching: persist events; then the ball leaves: remove.
	log = {}
	w:update(1 / 60)
	t.eq(log[1] and log[1].kind, "persist")
	log = {}
	ball:setPosition(0, -200)
	w:update(1 / 60)
	local kinds = {}
	for _, e in ipairs(log) do kinds[#kinds + 1] = e.kind end
	t.eq(table.concat(kinds, " "), "remove")
end

-- A ball resting on the floor: one add, then one persist per update.
do
	local w, floor, floorShape, ball, ballShape = scene(30, 300)
	ball:setPosition(0, 6)
	local adds, persists = 0, 0
	w:setCallbacks(function() adds = adds + 1 end, function() persists = persists + 1 end)
	w:update(1 / 60)
	t.eq(adds, 1)
	t.eq(persists, 0, "a new point does not persist in its first step")
	for i = 1, 5 do w:update(1 / 60) end
	t.eq(adds, 1)
	t.eq(persists, 5)
end

-- A box landing flat touches at two points: two adds.
do
	local w, floor, floorShape = scene(30)
	local box = p.newBody(w, 100, -20)
	p.newRectangleShape(box, 40, 20):setData("box")
	box:setMassFromShapes()
	box:setLinearVelocity(0, 100)
	local adds = 0
	w:setCallbacks(function(a, b, c) if a == "box" or b == "box" then adds = adds + 1 end end)
	while adds == 0 do w:update(1 / 60) end
	t.eq(adds, 2)
end

-- A shape without data passes nil; a sensor reports too.
do
	local w, floor, floorShape, ball, ballShape = scene(30)
	local sensorBody = p.newBody(w, 0, -20)
	local sensor = p.newCircleShape(sensorBody, 30)
	sensor:setSensor(true)
	local seen = {}
	w:setCallbacks(function(a, b, c) seen[#seen + 1] = {a, b, c:getPosition()} end,
		function(a, b) seen.persist = (seen.persist or 0) + 1 end)
	w:update(1 / 60)
	local found = false
	for _, pair in ipairs(seen) do
		if (pair[1] == nil and type(pair[2]) == "table") or (pair[2] == nil and type(pair[1]) == "table") then
			found = true
		end
	end
	t.ok(found, "the sensor touches the ball; its data is nil")
	ball:setMass(0, 0, 1, 1)
	w:update(1 / 60)
	t.ok((seen.persist or 0) >= 1, "a sensor that goes on touching persists")
end

-- Destroying a touching shape queues its remove events, with the shape's
-- value, for the next update; the callback may destroy shapes itself.
do
	local w, floor, floorShape, ball, ballShape = scene(30)
	ball:setPosition(0, 6)
	local removed = {}
	w:setCallbacks(function(a, b, c)
		-- Destroying a shape from inside a callback is safe.
		ballShape:destroy()
		ballShape = nil
	end, nil, function(a, b, c)
		removed[#removed + 1] = (a == "floor") and b or a
		t.eq(type(c:getPosition()), "number")
	end)
	w:update(1 / 60)
	t.eq(#removed, 1, "delivered in the same update")
	t.eq(type(removed[1]), "table")
	t.eq(removed[1].name, "ball", "the destroyed shape's value")
	collectgarbage()
	collectgarbage()
	w:update(1 / 60)
	t.eq(#removed, 1)
end

-- A kept Contact stays readable after its callback.
do
	local w, floor, floorShape, ball = scene(30)
	ball:setPosition(0, 6)
	local kept
	w:setCallbacks(function(a, b, c) kept = c end)
	w:update(1 / 60)
	t.eq(kept:type(), "Contact")
	local x, y = kept:getPosition()
	t.near(x, 0, 1e-3)
	w = nil
	floor, floorShape, ball = nil, nil, nil
	collectgarbage()
	collectgarbage()
	t.near(kept:getPosition(), 0, 1e-3, "still readable after its world was let go")
end

-- An error in a callback leaves update; the events still queued are dropped.
do
	local w, floor, floorShape, ball = scene(30, 300)
	ball:setPosition(0, 6)
	local calls = 0
	w:setCallbacks(function() calls = calls + 1 error("boom") end)
	local ok, err = pcall(w.update, w, 1 / 60)
	t.eq(ok, false)
	t.ok(string.find(err, "boom", 1, true), err)
	local table_error = {}
	w:setCallbacks(function() error(table_error) end)
	ball:setPosition(0, -300)
	w:update(1 / 60)
	ball:setPosition(0, 6)
	ok, err = pcall(w.update, w, 1 / 60)
	t.eq(err, table_error, "the error value as raised")
	-- Updating from inside a callback is refused.
	w:setCallbacks(nil, function() w:update(1 / 60) end)
	ok, err = pcall(w.update, w, 1 / 60)
	t.ok(not ok and string.find(err, "A world cannot be updated from its own contact callback.", 1, true), err)
	-- A callback that removes its own queue's callback stops that flush.
	w:setCallbacks(nil, function() w:setCallbacks(nil, nil) calls = calls + 1 end)
	calls = 0
	w:update(1 / 60)
	t.eq(calls, 1)
	w:update(1 / 60)
	t.eq(calls, 1)
end

-- Callbacks set inside a coroutine keep working after it is gone.
do
	local w, floor, floorShape, ball, ballShape = scene(30)
	ball:setPosition(0, 6)
	local calls = 0
	local co = coroutine.create(function() w:setCallbacks(function() calls = calls + 1 end) end)
	coroutine.resume(co)
	co = nil
	collectgarbage()
	collectgarbage()
	w:update(1 / 60)
	t.eq(calls, 1)
	-- And a world updated from a coroutine calls back there.
	ball:setPosition(0, -300)
	w:update(1 / 60)
	ball:setPosition(0, 6)
	local inside
	w:setCallbacks(function() inside = coroutine.running() end)
	local co2 = coroutine.create(function() w:update(1 / 60) end)
	t.eq(coroutine.resume(co2), true)
	t.eq(inside, co2)
end

-- A pile let go shape by shape, in a shuffled order: every point added is
-- removed exactly once.
do
	local w = p.newWorld(-3000, -3000, 3000, 3000, 0, 300)
	local floor = p.newBody(w, 0, 0)
	local shapes = {p.newRectangleShape(floor, 0, 15, 1500, 30)}
	local adds, removes = 0, 0
	w:setCallbacks(function() adds = adds + 1 end, nil, function() removes = removes + 1 end)
	for i = 0, 399 do
		local b = p.newBody(w, (i % 40 - 20) * 15, -10 - math.floor(i / 40) * 15)
		shapes[#shapes + 1] = (i % 2 == 0) and p.newCircleShape(b, 7) or p.newRectangleShape(b, 12, 12)
		b:setMassFromShapes()
	end
	local seed = 7
	for step = 1, 200 do
		w:update(1 / 60)
		for k = 1, (step > 60 and 3 or 0) do
			if #shapes > 0 then
				seed = (seed * 1103515245 + 12345) % 2147483648
				table.remove(shapes, seed % #shapes + 1):destroy()
			end
		end
	end
	for _, s in ipairs(shapes) do s:destroy() end
	w:update(1 / 60)
	t.ok(adds > 500, "a pile touches at many points: " .. adds)
	t.eq(removes, adds)
end

t.finish()
