-- The mixer's cost: 8 looping static sources and a looping stream, played
-- through SDL's disk audio driver. BENCH_FORMAT picks the sound's format:
-- "mixer" (44100 Hz stereo, played as it is), "48000" (48000 Hz stereo) or
-- "22050" (22050 Hz mono), both converted. Prints the process's CPU time
-- per mixing block in microseconds: the main thread only sleeps, so that is
-- the audio thread's work.
local seconds = tonumber(os.getenv("BENCH_SECONDS") or "2")
local format = os.getenv("BENCH_FORMAT") or "mixer"
local dir = os.getenv("BENCH_SOUNDS")
local files = { mixer = "s44100.ogg", ["48000"] = "s48000.ogg", ["22050"] = "s22050.ogg" }

local function read(name)
	local f = assert(io.open(dir .. "/" .. name, "rb"))
	local bytes = f:read("*a")
	f:close()
	return bytes
end

-- The encoded file is written into the save folder, where jarn.sound reads it.
jarn.filesystem.setIdentity("bench-audio")
local name = files[format]
jarn.filesystem.write(name, read(name))

local function written()
	local f = assert(io.open(os.getenv("SDL_DISKAUDIOFILE"), "rb"))
	local size = f:seek("end")
	f:close()
	return size / 8192
end

local sources = {}
for i = 1, 8 do
	sources[i] = jarn.audio.newSource(name, "static")
end
sources[9] = jarn.audio.newSource(name)
for _, s in ipairs(sources) do
	s:setLooping(true)
	s:setVolume(0.5)
	s:play()
end
jarn.timer.sleep(300)
local clock0, blocks0 = os.clock(), written()
jarn.timer.sleep(seconds * 1000)
local clock1, blocks1 = os.clock(), written()
for _, s in ipairs(sources) do s:stop() end
print(string.format("%.2f", (clock1 - clock0) / (blocks1 - blocks0) * 1e6))
jarn.run = function() end
