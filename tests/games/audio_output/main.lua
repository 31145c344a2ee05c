-- What the mixer really plays, read back from the disk driver's file: a
-- stream plays exactly its decoded bytes and then silence, a looping stream
-- starts over with no gap, a static source plays its data as it is.
-- Whole values are compared, so any stale or missing byte shows.
local t = require("testlib")
local a = jarn.audio
local snd = jarn.sound
local sl = require("soundlib")
local BLOCK, wait, written, sound_start = sl.BLOCK, sl.wait, sl.written, sl.sound_start
local values, plays = sl.values, sl.plays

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
-- Each tracker decoder keeps its own filter state: the modules decoded
-- before it leave nothing in its first frame.
local odd_song = values(snd.newSoundData("song.mod", 3000))
local from5 = written()
local odd = a.newSource(snd.newDecoder("song.mod", 3000))
odd:play()
t.ok(wait(function() return odd:isStopped() end, 5000), "stream of 3000-byte blocks ends")
jarn.timer.sleep(100)

-- 6. Vorbis streams of 3000- and 1000-byte blocks: the last block, which
-- the library ends early, plays to its end before the hook goes.
local long = values(snd.newSoundData("long.ogg"))
t.eq(#long, 2 * 88200, "2 s of Vorbis decoded")
local tails = {}
for _, size in ipairs { 3000, 1000 } do
	local from = written()
	local s = a.newSource(snd.newDecoder("long.ogg", size))
	s:play()
	t.ok(wait(function() return s:isStopped() end, 5000), size .. "-byte Vorbis stream ends")
	jarn.timer.sleep(100)
	tails[#tails + 1] = { size, from }
end

local raw = sl.output()

for _, c in ipairs(tails) do
	local s = sound_start(raw, c[2])
	t.ok(s, c[1] .. "-byte Vorbis stream heard")
	if s then plays(raw, s, long, 2 * BLOCK, c[1] .. "-byte Vorbis stream") end
end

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
