-- Holds the main state's shapes, then lets them all go.
require("jarn.physics")
local me = jarn._curthread
local count = me:demand("count")
local shapes = {}
for i = 1, count do shapes[i] = me:demand("shape" .. i) end
me:send("held", true)
me:demand("go")
shapes = nil
collectgarbage()
collectgarbage()
me:send("released", true)
