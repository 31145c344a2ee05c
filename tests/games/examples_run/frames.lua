-- Stands in front of an example's own main.lua: the test puts it in the
-- example's save folder, which the search path holds before the game. It
-- runs the example's main.lua unchanged, sends a few key presses and a click,
-- and quits after a number of frames.
local FRAMES = 30

local file = assert(io.open(arg[1] .. "/main.lua", "rb"))
local code = file:read("*a")
file:close()
local ok, err = pcall(assert(loadstring(code, "main.lua")))
if not ok then
	print("Error: " .. tostring(err))
	os.exit(1)
end

-- An error in the loop is printed and ends the run (exit status 1) instead
-- of waiting on the error screen.
function jarn.errhand(msg)
	print("Error: " .. tostring(msg))
end

local frames = 0
local update = jarn.update
function jarn.update(dt)
	if update then update(dt) end
	frames = frames + 1
	if frames == 5 then
		local e = jarn.event
		e.push("kp", "1", 49)
		e.push("kp", " ", 32)
		e.push("kp", "a", 97)
		e.push("kp", "backspace", 8)
		e.push("mp", "l", 100, 50)
		e.push("mr", "l", 100, 50)
	elseif frames == FRAMES then
		jarn.event.push("q")
	end
end

local quit = jarn.quit
function jarn.quit()
	print("ran " .. frames .. " frames")
	return quit and quit()
end
