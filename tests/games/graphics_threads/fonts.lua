-- Replaces the current font again and again: each font made from a size is
-- held by the module alone, so the next replacement ends it.
require "jarn.filesystem"
require "jarn.font"
require "jarn.graphics"
local me = jarn._curthread
local count = 0
while not me:receive("stop") do
	jarn.graphics.setFont(6 + count % 3)
	count = count + 1
	me:send("count", count)
end
