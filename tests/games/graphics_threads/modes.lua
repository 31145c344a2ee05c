-- Sets a new screen mode again and again: SDL frees the old screen's pixels.
require "jarn.graphics"
local me = jarn._curthread
local count = 0
while not me:receive("stop") do
	jarn.graphics.setMode(count % 2 == 0 and 320 or 200, 240)
	count = count + 1
	me:send("count", count)
end
