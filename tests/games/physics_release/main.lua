-- A world and the values scripts hang on it go safely, whatever a contact
-- callback does: the world lives to the end of its own update, and shape
-- data and callbacks that point back at their objects are collected with
-- them.
local t = require("testlib")
local p = jarn.physics

local function full()
	collectgarbage()
	collectgarbage()
end

-- A scene about to touch at several points: a floor, two boxes landing.
local function scene()
	local w = p.newWorld(-1000, -1000, 1000, 1000, 0, 300)
	local bodies, shapes = {}, {}
	local floor = p.newBody(w, 0, 40)
	bodies[1], shapes[1] = floor, p.newRectangleShape(floor, 400, 20)
	for i = 1, 2 do
		local b = p.newBody(w, i * 60 - 90, 19)
		shapes[#shapes + 1] = p.newRectangleShape(b, 40, 20)
		shapes[#shapes]:setData({i})
		b:setMassFromShapes()
		bodies[#bodies + 1] = b
	end
	return w, bodies, shapes
end

-- Each way a callback can take everything away from the world it is
-- called for: every shape and body destroyed, the world's proxy let go and
-- collected, or its __gc called by hand.
local ways = {
	{"collect", function(w) collectgarbage() collectgarbage() end},
	{"__gc by hand", function(w) getmetatable(w).__gc(w) collectgarbage() end},
}
for _, way in ipairs(ways) do
	local name, drop = way[1], way[2]
	local w, bodies, shapes = scene()
	local calls, seen = 0, {}
	local proxy = w
	local function takeAll(a, b, c)
		calls = calls + 1
		seen[#seen + 1] = {c:getPosition()}
		if shapes then
			for _, s in ipairs(shapes) do s:destroy() end
			for _, b in ipairs(bodies) do b:destroy() end
			shapes, bodies = nil, nil
			w = nil
			drop(proxy)
			proxy = nil
		end
	end
	w:setCallbacks(takeAll, takeAll, takeAll)
	local update = w.update
	local ok, err
	-- The collector runs at every allocation, so whatever is let go goes
	-- at once, between callbacks too.
	collectgarbage("setpause", 0)
	collectgarbage("setstepmul", 100000)
	repeat ok, err = pcall(update, w, 1 / 60) until calls > 0 or not ok
	collectgarbage("setpause", 200)
	collectgarbage("setstepmul", 200)
	t.eq(ok, true, name .. ": the update ends soundly " .. tostring(err))
	t.ok(calls > 2, name .. ": the events after the first are still delivered")
	for _, x in ipairs(seen) do t.eq(type(x[1]), "number") end
	full()
end

-- A world whose proxy is gone by hand answers no more.
do
	local w = p.newWorld(100, 100)
	getmetatable(w).__gc(w)
	t.eq(pcall(w.update, w, 1 / 60), false, "a proxy let go is refused")
end

-- Rounds of worlds whose values point back at them: the memory the scripts
-- use stays bounded.
local function round()
	for i = 1, 300 do
		local w = p.newWorld(0, 0, 200, 200, 0, 300)
		local b = p.newBody(w, 100, 100, 1, 1)
		local s = p.newCircleShape(b, 5)
		s:setData({shape = s, body = b, world = w, pad = string.rep("x", 200)})
		w:setCallbacks(function() return w, s end, function() return s end)
	end
	full()
	return collectgarbage("count")
end
local first = round()
local last
for i = 1, 6 do last = round() end
t.ok(last < first + 100, "memory after rounds of cyclic worlds: " .. first .. " KB then " .. last .. " KB")

t.finish()
