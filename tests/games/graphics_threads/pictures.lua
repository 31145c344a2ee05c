-- Draws the pictures the main state draws, plain and turned, while the
-- screen changes: the first blit onto each new screen maps a picture's copy
-- onto it, and the copies are made anew for each screen.
require "jarn.graphics"
require "jarn.timer"
local me = jarn._curthread
local small, large = me:demand("small"), me:demand("large")
local opaque, quad = me:demand("opaque"), me:demand("quad")
local count = 0
while not me:receive("stop") do
	jarn.graphics.draw(small, 5, 5)
	jarn.graphics.draw(small, 40, 20, count * 0.1, 1.5)
	jarn.graphics.draw(large, -100, -100)
	jarn.graphics.draw(opaque, 250, 150)
	jarn.graphics.drawq(opaque, quad, 60, 60)
	jarn.graphics.drawq(large, quad, 300, 10, count * 0.1)
	if count % 50 == 0 then jarn.graphics.draw(large, 0, 0, 0.2, 0.25) end
	count = count + 1
	me:send("count", count)
	-- A pause now and then, so that the screen changes find moments with
	-- no drawing under way.
	if count % 10 == 0 then jarn.timer.sleep(1) end
end
