-- Script threads share the mixer: a worker plays streams while this thread
-- decodes tracker modules and rewinds the stream the worker plays.
local t = require("testlib")
local a = jarn.audio
local snd = jarn.sound

local stream = a.newSource("song.mod")
stream:setLooping(true)
local worker = jarn.thread.newThread("worker", "worker.lua")
worker:start()
worker:send("source", stream)
local size = snd.newSoundData("song.mod"):getSize()
local done
for _ = 1, 200 do
	stream:rewind()
	t.eq(snd.newSoundData("song.mod"):getSize(), size, "decoded beside the audio thread")
	done = worker:receive("done")
	if done ~= nil then break end
end
if done == nil then done = worker:demand("done") end
worker:wait()
t.eq(worker:peek("error"), nil)
t.eq(done, true, "both sources stopped")
t.finish()
