-- Opens the audio and sound modules in its own state and works the source
-- the main thread sends while that thread decodes and rewinds beside it.
require("jarn.filesystem")
require("jarn.timer")
require("jarn.sound")
require("jarn.audio")
local me = jarn._curthread
local shared = me:demand("source")
local own = jarn.audio.newSource("song.mod")
own:setLooping(true)
own:play()
for i = 1, 40 do
	shared:play()
	jarn.timer.sleep(2)
	shared:pause()
	shared:resume()
	local sd = jarn.sound.newSoundData("song.mod", 4096)
	if sd:getSize() == 0 then me:send("error", "empty decode") end
end
own:stop()
shared:stop()
me:send("done", own:isStopped() and shared:isStopped())
