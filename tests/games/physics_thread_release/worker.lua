-- Holds the main state's shapes, then lets them go one at a time while the
-- main thread steps their world.
require("jarn.physics")
local me = jarn._curthread
local world = me:demand("world")
local count = me:demand("count")
local shapes = {}
for i = 1, count do
	shapes[i] = me:demand("shape" .. i)
	me:send("got" .. i, true)
end
me:demand("go")
for i = 1, count do
	shapes[i] = nil
	collectgarbage()
end
me:send("released", true)

me:demand("callbacks")
world:setCallbacks(function() error("the worker's add") end, function() error("the worker's persist") end)
me:send("set", true)
