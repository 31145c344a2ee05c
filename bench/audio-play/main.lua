-- How long play() of a static source takes while a looping tracker stream
-- plays and a worker thread decodes a long tracker module into sound data
-- with a BENCH_BUFFER-byte buffer (64 MB unless given). Prints the slowest
-- and the median play() in milliseconds.
local seconds = tonumber(os.getenv("BENCH_SECONDS") or "2")
local dir = os.getenv("BENCH_SOUNDS")

local function read(name)
	local f = assert(io.open(dir .. "/" .. name, "rb"))
	local bytes = f:read("*a")
	f:close()
	return bytes
end

-- The module is written into the save folder, where jarn.sound reads it.
jarn.filesystem.setIdentity("bench-audio-play")
jarn.filesystem.write("long.mod", read("long.mod"))

local music = jarn.audio.newSource("long.mod")
music:setLooping(true)
music:play()
local blip = jarn.audio.newSource(jarn.sound.newSoundData(4096))

local worker = jarn.thread.newThread("decoder", "worker.lua")
worker:start()
worker:send("buffer", tonumber(os.getenv("BENCH_BUFFER") or "67108864"))
worker:send("seconds", seconds)
jarn.timer.sleep(100)

local times = {}
local stop = jarn.timer.getMicroTime() + seconds
while jarn.timer.getMicroTime() < stop do
	local t0 = jarn.timer.getMicroTime()
	blip:play()
	times[#times + 1] = (jarn.timer.getMicroTime() - t0) * 1000
	blip:stop()
	jarn.timer.sleep(3)
end
worker:wait()
music:stop()
table.sort(times)
print(string.format("%.2f %.3f %d", times[#times], times[math.floor((#times + 1) / 2)], worker:peek("decodes") or -1))
jarn.run = function() end
