-- What the mixer receives (SDL's disk audio driver) from sound of every
-- format: each plays for its own length at its own pitch, a stream
-- converts block by block exactly as a static source converts at once, and
-- the source's and the master volume scale what is heard.
local t = require("testlib")
local a = jarn.audio
local snd = jarn.sound
local sl = require("soundlib")
local BLOCK = sl.BLOCK

local RATE = 44100
local SECONDS = 0.2
local TONE = 200 -- Hz

-- One frame of the output: left and right value.
local function frame_at(raw, offset, i)
	return sl.value_at(raw, offset + 4 * i), sl.value_at(raw, offset + 4 * i + 2)
end

-- 1. Static sources over sound data of each format: the left channel (or
-- the only one) a tone above zero, the right one a constant. Expected: the
-- length in output frames, and the constant as the mixer receives it.
local formats = {
	-- rate, bits, channels, right channel's value in the output
	{ 44100, 16, 2, 19660 },
	{ 22050, 16, 2, 19660 },
	{ 22050, 16, 1 },
	{ 48000, 16, 1 },
	{ 11025, 8, 1 },
	{ 8000, 8, 2, (153 - 128) * 256 },
	{ 44100, 8, 2, (153 - 128) * 256 },
	{ 32000, 16, 2, 19660 },
}
local played = {}
for _, f in ipairs(formats) do
	local rate, bits, channels = f[1], f[2], f[3]
	local frames = math.floor(rate * SECONDS)
	local sd = snd.newSoundData(frames * channels, rate, bits, channels)
	for i = 0, frames - 1 do
		sd:setSample(i * channels, 0.75 + 0.2 * math.sin(2 * math.pi * TONE * i / rate))
		if channels == 2 then sd:setSample(i * channels + 1, 0.6) end
	end
	local from = sl.play_through(a.newSource(sd))
	played[#played + 1] = { f, from, math.ceil(frames * RATE / rate) }
end

-- 2. Streams against static sources over the same decoded sound: the same
-- values, frame for frame, then silence.
local streams = {
	-- file, buffer size, rate asked for
	{ "mono22.ogg", 2048 },
	{ "mono22.ogg", 1002 },
	{ "song.mod", 2048, 22050 },
	{ "song.mod", 1000, 8000 },
	{ "tone.ogg", 3000 },
}
local compared = {}
for _, c in ipairs(streams) do
	local static = a.newSource(snd.newSoundData(c[1], c[2], c[3]))
	local stream = a.newSource(snd.newDecoder(c[1], c[2], c[3]))
	local from_static = sl.play_through(static)
	local from_stream, ended = sl.play_through(stream)
	t.ok(ended, c[1] .. " " .. c[2] .. " stream ends")
	compared[#compared + 1] = { c, from_static, from_stream }
end

-- 3. Volume: a source's and the master volume, clamped to 0 .. 1 when
-- applied; the getters answer what was set.
local dc = snd.newSoundData(2 * 4410)
for i = 0, 2 * 4410 - 1 do dc:setSample(i, 0.5) end
local tone = snd.newSoundData("tone.ogg")
local volumes = {
	-- kind, source volume, master volume, factor heard
	{ "static", 0.5, 1, 0.5 },
	{ "static", 1, 0.5, 0.5 },
	{ "static", 0, 1, 0 },
	{ "static", 4, 1, 1 },
	{ "static", 0.5, 0.5, 0.25 },
	{ "stream", 0.5, 1, 0.5 },
	{ "stream", 1, 0.5, 0.5 },
	{ "stream", 0, 1, 0 },
	{ "stream", 1, -2, 0 },
}
local heard = {}
for _, v in ipairs(volumes) do
	local s = v[1] == "static" and a.newSource(dc) or a.newSource("tone.ogg")
	s:setVolume(v[2])
	a.setVolume(v[3])
	t.eq(s:getVolume(), v[2], "source volume as set")
	t.eq(a.getVolume(), v[3], "master volume as set")
	local from = sl.play_through(s)
	heard[#heard + 1] = { v, from, sl.written() }
end
a.setVolume(1)

local raw = sl.output()

for _, p in ipairs(played) do
	local f, from, expected = p[1], p[2], p[3]
	local label = f[1] .. " Hz " .. f[2] .. "-bit " .. f[3] .. "-channel"
	local start = sl.sound_start(raw, from)
	if t.ok(start, label .. " heard") then
		-- Every frame of the sound is above zero, the first one after it is
		-- silence.
		local length, low, high = 0, math.huge, -math.huge
		while length < expected + BLOCK do
			local left, right = frame_at(raw, start, length)
			if left == 0 then break end
			if right ~= (f[4] or left) then
				t.fail(label .. ": frame " .. length .. " right " .. right .. ", expected " .. (f[4] or left))
				break
			end
			low, high = math.min(low, left), math.max(high, left)
			length = length + 1
		end
		t.eq(length, expected, label .. " frames played")
		-- The tone's pitch: rising crossings of its middle.
		local middle, rising = (low + high) / 2, 0
		for i = 1, length - 1 do
			if frame_at(raw, start, i - 1) < middle and frame_at(raw, start, i) >= middle then rising = rising + 1 end
		end
		t.near(rising, TONE * SECONDS, 1, label .. " pitch")
	end
end

for _, c in ipairs(compared) do
	local label = c[1][1] .. " " .. c[1][2] .. " " .. tostring(c[1][3])
	local s1, s2 = sl.sound_start(raw, c[2]), sl.sound_start(raw, c[3])
	if t.ok(s1 and s2, label .. " heard") then
		-- The static source's output up to its first silent block.
		local expected, i = {}, 0
		while s1 + 2 * i < c[3] and raw:sub(s1 + 2 * i + 1, s1 + 2 * i + BLOCK):find("[^%z]") do
			for j = 0, BLOCK / 2 - 1 do expected[#expected + 1] = sl.value_at(raw, s1 + 2 * (i + j)) end
			i = i + BLOCK / 2
		end
		t.ok(#expected > 0, label .. " static output")
		sl.plays(raw, s2, expected, 2 * BLOCK, label .. " stream")
	end
end

local dc_values = sl.values(dc)
local tone_values = sl.values(tone)
for _, h in ipairs(heard) do
	local v, from, to = h[1], h[2], h[3]
	local label = v[1] .. " at " .. v[2] .. " with master " .. v[3]
	if v[4] == 0 then
		t.ok(to > from and not raw:sub(from + 1, to):find("[^%z]"), label .. ": silence")
	else
		local start = sl.sound_start(raw, from)
		if t.ok(start, label .. " heard") then
			sl.plays(raw, start, v[1] == "static" and dc_values or tone_values, BLOCK, label, v[4], 1)
		end
	end
end

t.finish()
