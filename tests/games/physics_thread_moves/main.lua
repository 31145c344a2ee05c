-- The main thread moves, turns, pushes and refilters bodies and steps their
-- world while a worker lets go of other shapes of the same world and makes,
-- weighs and moves bodies of its own: each change waits for the others.
local t = require("testlib")
local p = jarn.physics

local count = 200
local w = p.newWorld(-5000, -5000, 5000, 5000, 0, 300)
local ground = p.newBody(w, 0, 400)
local groundShape = p.newRectangleShape(ground, 8000, 20)
w:setCallbacks(function() end, nil, function() end)

local worker = jarn.thread.newThread("mover", "worker.lua")
worker:start()
worker:send("world", w)
worker:send("count", count)
for i = 1, count do
	local b = p.newBody(w, (i % 40) * 25 - 500, 380 - math.floor(i / 40) * 25)
	worker:send("shape" .. i, p.newCircleShape(b, 10))
	b:setMassFromShapes()
end
t.eq(worker:demand("held"), true)

local mine, shapes = {}, {}
for i = 1, 40 do
	mine[i] = p.newBody(w, i * 30 - 600, 0)
	shapes[i] = p.newRectangleShape(mine[i], 20, 20)
	mine[i]:setMassFromShapes()
end
collectgarbage()
worker:send("go", true)
local rounds = 0
repeat
	rounds = rounds + 1
	for i, b in ipairs(mine) do
		b:setPosition(i * 30 - 600, (rounds % 7) * 10)
		b:setAngle(rounds * 0.1)
		b:setLinearVelocity(0, 50)
		b:applyImpulse(0, -1)
		b:setMass(0, 0, 1 + rounds % 3, 10)
		if rounds % 5 == 0 then b:putToSleep() else b:wakeUp() end
		shapes[i]:setCategory(1 + rounds % 3)
		shapes[i]:setSensor(rounds % 2 == 0)
	end
	w:update(1 / 60)
until worker:peek("done") or rounds > 100000
t.ok(worker:peek("done"), "the worker finished")
worker:wait()
t.eq(worker:peek("error"), nil, "the worker ran without error")
collectgarbage()
w:update(1 / 60)
t.eq(w:getBodyCount(), 2 + #mine, "every body of the worker went")
for _, b in ipairs(mine) do
	local x, y = b:getPosition()
	t.ok(x == x and y == y, "positions stay numbers")
end

t.finish()
