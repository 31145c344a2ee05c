-- What the mixer really plays, read back from the disk driver's file: a
-- stream plays exactly its decoded bytes and then silence, a looping stream
-- starts over with no gap, a static source plays its data as it is.
-- Whole values are compared, so any stale or missing byte shows.
local t = require("testlib")
local a = jarn.audio
local snd = jarn.sound
local output = os.getenv("SDL_DISKAUDIOFILE")
local BLOCK = 8192 -- bytes of one mixing block

local wait = require("soundlib").wait

local function written()
	local f = assert(io.open(output, "rb"))
	local size = f:seek("end")
	f:close()
	return size - size % BLOCK
end

-- The 16-bit values of a SoundData.
local function values(sd)
	local v = {}
	for i = 0, sd:getSize() / 2 - 1 do
		local x = sd:getSample(i) * 32767
		v[#v + 1] = x < 0 and math.ceil(x - 0.5) or math.floor(x + 0.5)
	end
	return v
end

local function value_at(raw, offset)
	local lo, hi = raw:byte(offset + 1, offset + 2)
	local x = lo + hi * 256
	return x >= 32768 and x - 65536 or x
end

-- The first block at or after `from` that holds a sound.
local function sound_start(raw, from)
	for block = from, #raw - BLOCK, BLOCK do
		if raw:sub(block + 1, block + BLOCK):find("[^%z]") then return block end
	end
end

-- Whether `expected` is played from `offset` on, then `silence` zero bytes.
local function plays(raw, offset, expected, silence, label)
	for i, x in ipairs(expected) do
		local got = value_at(raw, offset + 2 * (i - 1))
		if got ~= x then
			t.fail(label .. ": value " .. (i - 1) .. " is " .. got .. ", expected " .. x)
			return false
		end
	end
	local after = offset + 2 * #expected
	t.ok(not raw:sub(after + 1, after + silence):find("[^%z]"), label .. ": silence after the sound")
	return true
end

local song = values(snd.newSoundData("song.mod"))
local tone = snd.newSoundData("tone.ogg")
t.ok(#song > 40000, "song decoded")

-- 1. A stream played once.
local from1 = written()
local once = a.newSource("song.mod")
once:play()
t.ok(wait(function() return once:isStopped() end, 5000), "stream ends")
jarn.timer.sleep(50)

-- 2. A looping stream, stopped during its third pass.
local from2 = written()
local looping = a.newSource("song.mod")
looping:setLooping(true)
local start = written()
looping:play()
wait(function() return written() - start > 2.5 * 2 * #song + BLOCK end, 5000)
looping:stop()
jarn.timer.sleep(50)

-- 3. A static source over Vorbis data.
local from3 = written()
local static = a.newSource1(tone)
static:play()
t.ok(wait(function() return static:isStopped() end, 5000), "static source ends")
jarn.timer.sleep(50)

-- 4. A Vorbis stream: played to its last sample, though Tremor has read the
-- whole file long before.
local from4 = written()
local vorbis = a.newSource("tone.ogg")
vorbis:play()
t.ok(wait(function() return vorbis:isStopped() end, 5000), "Vorbis stream ends")
jarn.timer.sleep(50)

-- 5. A stream whose blocks (3000 bytes) do not divide the mixing blocks:
-- what is left of a block plays at the start of the next mixing block.
-- libmodplug carries its noise filter from one module to the next (into
-- the first frame), so the looping stream's state is first flushed by a
-- whole decode that ends in silence, like the expected one.
snd.newSoundData("song.mod")
local odd_song = values(snd.newSoundData("song.mod", 3000))
local from5 = written()
local odd = a.newSource(snd.newDecoder("song.mod", 3000))
odd:play()
t.ok(wait(function() return odd:isStopped() end, 5000), "stream of 3000-byte blocks ends")
jarn.timer.sleep(100)

local f = assert(io.open(output, "rb"))
local raw = f:read("*a")
f:close()

local s1 = sound_start(raw, from1)
t.ok(s1 and s1 < from2, "stream heard")
if s1 then plays(raw, s1, song, 2 * BLOCK, "stream") end

local s2 = sound_start(raw, from2)
t.ok(s2 and s2 < from3, "looping stream heard")
if s2 then
	plays(raw, s2, song, 0, "first pass")
	plays(raw, s2 + 2 * #song, song, 0, "second pass")
end

local s3 = sound_start(raw, from3)
t.ok(s3 and s3 < from4, "static source heard")
if s3 then plays(raw, s3, values(tone), 2 * BLOCK, "static") end

local s4 = sound_start(raw, from4)
t.ok(s4 and s4 < from5, "Vorbis stream heard")
if s4 then plays(raw, s4, values(tone), 2 * BLOCK, "Vorbis stream") end

local s5 = sound_start(raw, from5)
t.ok(s5, "stream of 3000-byte blocks heard")
if s5 then plays(raw, s5, odd_song, 2 * BLOCK, "3000-byte blocks") end

t.finish()
