-- A world stepping on the main thread while a worker lets go of the last
-- proxies of its shapes (and so of their bodies): the engine objects go
-- between steps, never inside one. Then the worker sets the world's
-- callbacks from its own Lua state: they act as none on the main state.
local t = require("testlib")
local p = jarn.physics

local count = 120
local w = p.newWorld(-2000, -2000, 2000, 2000, 0, 300)
local ground = p.newBody(w, 0, 300)
local groundShape = p.newRectangleShape(ground, 3000, 20)
local adds, removes = 0, 0
w:setCallbacks(function() adds = adds + 1 end, nil, function() removes = removes + 1 end)

local worker = jarn.thread.newThread("releaser", "worker.lua")
worker:start()
worker:send("world", w)
worker:send("count", count)
for i = 1, count do
	local b = p.newBody(w, (i % 30) * 25 - 375, 280 - math.floor(i / 30) * 25)
	local s = (i % 2 == 0) and p.newCircleShape(b, 10) or p.newRectangleShape(b, 20, 20)
	s:setData(i)
	b:setMassFromShapes()
	worker:send("shape" .. i, s)
	t.eq(worker:demand("got" .. i), true)
end
collectgarbage()
collectgarbage()
t.eq(w:getBodyCount(), count + 2, "the worker holds every shape, and so every body")

-- Step until the worker has let all of them go, one by one.
for i = 1, 30 do w:update(1 / 60) end
worker:send("go", true)
local steps = 0
repeat
	w:update(1 / 60)
	steps = steps + 1
until worker:peek("released")
w:update(1 / 60)
t.eq(w:getBodyCount(), 2, "every body went with its shape")
t.ok(adds > 0 and removes > 0, "contacts came and went")

-- The worker sets callbacks of its own: none of them runs here, and the
-- main state's are no longer there.
worker:send("callbacks", true)
t.eq(worker:demand("set"), true)
local b = p.newBody(w, 0, 270)
local s = p.newCircleShape(b, 10)
b:setMassFromShapes()
for i = 1, 30 do w:update(1 / 60) end
t.eq(select("#", w:getCallbacks()), 4)
for i = 1, 4 do t.eq(select(i, w:getCallbacks()), nil, "callback " .. i .. " is the worker's") end
-- Set here again, they run here.
local mine = 0
w:setCallbacks(nil, function() mine = mine + 1 end)
w:update(1 / 60)
t.eq(mine, 1)
worker:wait()
t.eq(worker:peek("error"), nil)
w:update(1 / 60)
t.eq(mine, 2, "the worker's state has closed; the main state's callbacks stay")

t.finish()
