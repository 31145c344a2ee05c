-- The main loop: each frame update and draw run, then every pending event
-- reaches its callback; a quit can be cancelled, and events queued behind
-- the quit that ends the loop are left alone.
local t = require("testlib")
local log = {}
local function add(s) log[#log + 1] = s end
local frame, drawn, quits = 0, 0, 0

function jarn.load(a)
	t.eq(a, arg, "load receives the argument table")
	add("load")
end

function jarn.update(dt)
	frame = frame + 1
	t.eq(type(dt), "number", "dt")
	if frame > 1 then
		t.ok(dt >= 0.001, "a frame lasts at least the loop's sleep, got " .. dt)
	end
	add("update")
	local ev = jarn.event
	if frame == 1 then
		ev.push("kp", "a", 97)
		ev.push("kr", "a")
		ev.push("mp", "l", 10, 20)
		ev.push("mr", "r", 30, 40)
		ev.push("jp", 1, 2)
		ev.push("jr", 3, 4)
		ev.push("f", false)
		ev.push("q")
	elseif frame == 2 then
		ev.push("q")
		ev.push("kp", "b")
	else
		print("the loop did not end")
		os.exit(1)
	end
end

function jarn.draw() drawn = drawn + 1 end
function jarn.keypressed(k, u) add("kp " .. k .. " " .. u) end
function jarn.keyreleased(k, u) add("kr " .. k .. " " .. tostring(u)) end
function jarn.mousepressed(x, y, b) add("mp " .. x .. " " .. y .. " " .. b) end
function jarn.mousereleased(x, y, b) add("mr " .. x .. " " .. y .. " " .. b) end
function jarn.joystickpressed(j, b) add("jp " .. j .. " " .. b) end
function jarn.joystickreleased(j, b) add("jr " .. j .. " " .. b) end
function jarn.focus(f) add("f " .. tostring(f)) end

function jarn.quit()
	quits = quits + 1
	add("quit")
	if quits == 1 then return true end
	t.eq(table.concat(log, ", "), "load, update, kp a 97, kr a nil, mp 10 20 l, mr 30 40 r, jp 1 2, jr 3 4, "
		.. "f false, quit, update, quit", "calls in order")
	t.eq(drawn, 2, "frames drawn")
	local e, k = jarn.event.poll()()
	t.eq(e, "kp", "event left behind the quit")
	t.eq(k, "b", "its key")
	t.finish()
	return false
end
