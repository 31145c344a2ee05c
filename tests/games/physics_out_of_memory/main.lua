-- Shapes made until memory runs out: the engine's own allocations fail as
-- every maker does, with "Out of memory.", and the world then makes nothing
-- more and takes no more steps, while the rest of the program goes on.
local t = require("testlib")
local p = jarn.physics

local w = p.newWorld(-1e6, -1e6, 1e6, 1e6, 0, 0)
local kept = p.newBody(w, -5, -5)
local keptShape = p.newCircleShape(kept, 1)
local shapes = {}
local ok, err
repeat
	local n = #shapes
	ok, err = pcall(function()
		for i = n + 1, n + 1000 do
			shapes[i] = p.newCircleShape(p.newBody(w, (i % 1000) * 3, math.floor(i / 1000) * 3), 1)
		end
		-- A step takes the new shapes into the engine's pairs.
		w:update(0)
	end)
until not ok
local count = #shapes
err = string.gsub(err, "^[^:\n]+:%d+: ", "")
-- Lua itself may be the first to run out.
t.ok(err == "Out of memory." or err == "not enough memory", err)
shapes = nil
collectgarbage()
collectgarbage()
if err == "Out of memory." and w:getBodyCount() > 0 then
	local function refused(f, ...)
		local ok, message = pcall(f, ...)
		return not ok and string.gsub(message, "^[^:\n]+:%d+: ", "") == "Out of memory."
	end
	t.ok(refused(p.newBody, w, 0, 0), "a spent world makes nothing more")
	t.ok(refused(w.update, w, 1 / 60), "and takes no more steps")
	t.ok(refused(kept.setPosition, kept, 5, 5), "nor moves its bodies")
	t.ok(refused(kept.setMassFromShapes, kept), "nor gives them mass")
	t.ok(refused(keptShape.setCategory, keptShape, 2), "nor refilters its shapes")
	t.eq(kept:getX(), -5, "while they can still be read")
	keptShape:destroy()
	kept:destroy()
end
local fresh = p.newWorld(100, 100)
local b = p.newBody(fresh, 50, 50)
local s = p.newCircleShape(b, 5)
b:setMassFromShapes()
fresh:update(1 / 60)
t.ok(b:getMass() > 0, "another world works")
print(err, count)
t.finish()
