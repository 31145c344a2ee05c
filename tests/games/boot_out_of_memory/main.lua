-- Lua calls no message handler for a memory error: the start-up script
-- hands the message to the error handler itself, which prints it and shows
-- the error screen once the failed update's memory has been collected.
local t = require("testlib")
local shown

local printf1 = jarn.graphics.printf1
function jarn.graphics.printf1(text, ...)
	shown = text
	return printf1(text, ...)
end

function jarn.event.wait()
	t.ok(shown and string.find(shown, "Error\n\nnot enough memory", 1, true), tostring(shown))
	t.finish()
	return "q"
end

function jarn.update(dt)
	local numbers, n = {}, 0
	while true do
		n = n + 1
		numbers[n] = n
	end
end
