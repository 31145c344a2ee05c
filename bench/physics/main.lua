-- 500 bodies settling on a floor, stepped a fixed number of times; prints
-- the seconds of processor time the steps took. BENCH_CALLBACKS=1 sets
-- three empty contact callbacks (add, persist, remove).
local p = jarn.physics
local steps = tonumber(os.getenv("BENCH_STEPS") or "600")
local w = p.newWorld(-3000, -3000, 3000, 3000, 0, 300)
local keep = {}
local floor = p.newBody(w, 0, 0)
keep[#keep + 1] = p.newRectangleShape(floor, 0, 15, 1500, 30)
for i = 0, 499 do
	local col, row = i % 25, math.floor(i / 25)
	local b = p.newBody(w, (col - 12) * 24, -20 - row * 24)
	keep[#keep + 1] = (i % 2 == 0) and p.newCircleShape(b, 10) or p.newRectangleShape(b, 20, 20)
	b:setMassFromShapes()
	keep[#keep + 1] = b
end
if os.getenv("BENCH_CALLBACKS") == "1" then
	w:setCallbacks(function() end, function() end, function() end)
end
local start = os.clock()
for i = 1, steps do w:update(1 / 60) end
print(os.clock() - start)
jarn.run = function() end
