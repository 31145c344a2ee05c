-- Shapes pass between script threads: a value kept by one Lua state is
-- nil in another, and is let go soundly wherever its shape ends, even
-- after the state that kept it has closed.
local t = require("testlib")
local p = jarn.physics

local w = p.newWorld(-500, -500, 500, 500, 0, 0)
local body = p.newBody(w, 0, 0)
local shape = p.newCircleShape(body, 10)
local mine = {"kept by main"}
shape:setData(mine)
local watch = setmetatable({mine}, {__mode = "v"})
mine = nil

local worker = jarn.thread.newThread("worker", "worker.lua")
worker:start()
worker:send("shape", shape)
worker:send("world", w)
local theirs = worker:demand("theirs")
t.eq(worker:demand("foreign"), true, "main's value is nil in the worker")
worker:wait()
t.eq(worker:peek("error"), nil)

-- The worker replaced main's value: main lets it go at its next call.
t.eq(shape:getData(), nil, "the worker's value, from a closed state")
collectgarbage()
collectgarbage()
t.eq(watch[1], nil, "main's old value was released")

-- The worker's shape lives on; its value went with the worker's state.
t.eq(theirs:type(), "CircleShape")
t.eq(theirs:getData(), nil)
theirs:setData("main's now")
t.eq(theirs:getData(), "main's now")
t.eq(theirs:getBody():getX(), 50)
w:update(1 / 60)
theirs:destroy()
shape:destroy()
collectgarbage()
t.eq(w:getBodyCount(), 2)

t.finish()
