-- Script values stay with their objects while the objects live, whoever
-- holds them: a mailbox, a worker's state, a body. A proxy whose object is
-- gone carries nothing.
local t = require("testlib")
local p = jarn.physics

local function full()
	collectgarbage()
	collectgarbage()
end

-- A thread never started is a mailbox.
local box = jarn.thread.newThread("box", "worker.lua")

local function scene()
	local w = p.newWorld(-2000, -2000, 2000, 2000, 0, 300)
	local ground = p.newBody(w, 0, 100)
	local floor = p.newRectangleShape(ground, 1000, 20)
	return w, ground, floor
end

-- A shape parked in a mailbox while its only proxy here goes keeps its value,
-- and its contacts report it.
do
	local w, ground, floor = scene()
	floor:setData("floor")
	local seen = {}
	w:setCallbacks(function(a, b) seen[#seen + 1] = { a, b } end)
	local b = p.newBody(w, 0, 70)
	local s = p.newCircleShape(b, 10)
	s:setData({ name = "ball" })
	b:setMassFromShapes()
	box:send("shape", s)
	s, b = nil, nil
	full()
	local back = box:receive("shape")
	t.eq(back:getData().name, "ball", "the value came back with the shape")
	for _ = 1, 60 do w:update(1 / 60) end
	t.ok(#seen > 0, "the ball touched the floor")
	for _, pair in ipairs(seen) do
		local names = {}
		for _, v in ipairs(pair) do names[#names + 1] = type(v) == "table" and v.name or v end
		table.sort(names)
		t.eq(table.concat(names, " "), "ball floor", "the contact reports both values")
	end
end

-- A world sent through a mailbox and back keeps its callbacks.
do
	local w, ground, floor = scene()
	local added = 0
	local function add() added = added + 1 end
	w:setCallbacks(add)
	local b = p.newBody(w, 0, 70)
	local ball = p.newCircleShape(b, 10)
	b:setMassFromShapes()
	box:send("world", w)
	w = nil
	full()
	local back = box:receive("world")
	t.eq(back:getCallbacks(), add, "the callback came back with the world")
	for _ = 1, 60 do back:update(1 / 60) end
	t.ok(added > 0, "and it is called")
end

-- Shapes a worker lets go reach the remove callback here with their values.
do
	local count = 20
	local w, ground, floor = scene()
	local removed = {}
	w:setCallbacks(nil, nil, function(a, b)
		local v = a == "floor" and b or a
		removed[#removed + 1] = v
	end)
	floor:setData("floor")
	local worker = jarn.thread.newThread("releaser", "worker.lua")
	worker:start()
	worker:send("count", count)
	for i = 1, count do
		local b = p.newBody(w, i * 30 - 300, 80)
		local s = p.newCircleShape(b, 10)
		s:setData(i)
		b:setMassFromShapes()
		worker:send("shape" .. i, s)
	end
	t.eq(worker:demand("held"), true)
	full()
	for _ = 1, 30 do w:update(1 / 60) end
	worker:send("go", true)
	t.eq(worker:demand("released"), true)
	w:update(1 / 60)
	t.eq(#removed, count, "every shape's contact ended")
	table.sort(removed, function(x, y) return tostring(x) < tostring(y) end)
	local numbers = 0
	for _, v in ipairs(removed) do
		if type(v) == "number" then numbers = numbers + 1 end
	end
	t.eq(numbers, count, "each with its value")
	worker:wait()
	t.eq(worker:peek("error"), nil)
end

-- A Body proxy whose destroy left the Body to its shape: once the shape goes
-- too, sending the proxy is refused like any dead proxy's.
do
	local w = scene()
	local b = p.newBody(w, 0, 0)
	local s = p.newCircleShape(b, 5)
	b:destroy()
	box:send("alive", b)
	t.ok(box:receive("alive"):getX() == 0, "held by its shape, it still travels")
	s:destroy()
	full()
	local ok, err = pcall(box.send, box, "dead", b)
	t.eq(ok, false, "a dead Body proxy is refused")
	t.ok(err:find("Expected boolean, number, string or userdata", 1, true), err)
	s = p.newCircleShape(p.newBody(w, 0, 0), 5)
	s:destroy()
	t.eq(select(2, pcall(box.send, box, "dead", s)), err, "as a dead Shape proxy is")
end

-- Values kept for shapes in a mailbox go once the shapes go: rounds of them
-- leave the memory the scripts use bounded.
do
	local w, ground, floor = scene()
	w:setCallbacks(function() end)
	local function round()
		for i = 1, 200 do
			local s = p.newCircleShape(p.newBody(w, i, 0), 5)
			s:setData({ pad = string.rep("x", 500), shape = s })
			box:send("round" .. i, s)
		end
		full()
		for i = 1, 200 do box:receive("round" .. i) end
		full()
		w:update(1 / 60)
		full()
		return collectgarbage("count")
	end
	local first = round()
	local last
	for _ = 1, 5 do last = round() end
	t.ok(last < first + 100, "memory after rounds of parked shapes: " .. first .. " KB then " .. last .. " KB")
end

t.finish()
