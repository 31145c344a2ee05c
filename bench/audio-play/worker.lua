-- Decodes the long module into sound data again and again for the given
-- seconds, with the buffer size it is sent.
require("jarn.filesystem")
require("jarn.sound")
require("jarn.timer")
local me = jarn._curthread
local buffer = me:demand("buffer")
local stop = jarn.timer.getMicroTime() + me:demand("seconds")
local decodes = 0
while jarn.timer.getMicroTime() < stop do
	jarn.sound.newSoundData("long.mod", buffer)
	decodes = decodes + 1
	collectgarbage("collect")
end
me:send("decodes", decodes)
