-- Works on shapes of the main state's world, and makes one of its own.
require("jarn.physics")
local p = jarn.physics
local me = jarn._curthread
local shape = me:demand("shape")
local world = me:demand("world")
local foreign = shape:getData() == nil
local body = p.newBody(world, 50, 0)
local own = p.newCircleShape(body, 5)
own:setData({"kept by the worker"})
shape:setData({"the worker's"})
me:send("theirs", own)
me:send("foreign", foreign)
