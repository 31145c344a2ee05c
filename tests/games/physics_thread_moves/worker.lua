-- Lets the main state's shapes go one at a time, and makes and weighs
-- bodies of its own, while the main thread steps their world.
require("jarn.physics")
local p = jarn.physics
local me = jarn._curthread
local world = me:demand("world")
local count = me:demand("count")
local shapes = {}
for i = 1, count do shapes[i] = me:demand("shape" .. i) end
me:send("held", true)
me:demand("go")
for i = 1, count do
	shapes[i] = nil
	local b = p.newBody(world, i * 3, -200)
	local s = p.newCircleShape(b, 5)
	b:setMassFromShapes()
	b:setPosition(i * 3, -300)
	b:setLinearVelocity(10, 0)
	s:setFilterData(1, 0xFFFF, 0)
	b, s = nil, nil
	collectgarbage()
end
me:send("done", true)
