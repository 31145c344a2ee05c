-- What the mixer receives (SDL's disk audio driver) in the cases where a
-- source could go wrong quietly: new sound data is silence, Ogg files of
-- impossible rates are refused, a static source is scaled as exactly as a
-- stream, and a source paused and played again keeps to its channels.
local t = require("testlib")
local a = jarn.audio
local snd = jarn.sound
local sl = require("soundlib")
local BLOCK = sl.BLOCK

-- 1. Sound data made from a count is silence at both widths: every value
-- reads as silence and nothing is heard.
local widths = {
	-- bits, channels, the value every index reads
	{ 16, 2, 0 },
	{ 16, 1, 0 },
	{ 8, 2, 128 / 255 },
	{ 8, 1, 128 / 255 },
}
local quiet = {}
for _, w in ipairs(widths) do
	local label = w[1] .. "-bit " .. w[2] .. "-channel"
	local sd = snd.newSoundData(4000, 44100, w[1], w[2])
	local odd = 0
	for i = 0, 3999 do
		if math.abs(sd:getSample(i) - w[3]) > 1e-6 then odd = odd + 1 end
	end
	t.eq(odd, 0, label .. ": values that are not silence")
	local from, ended = sl.play_through(a.newSource(sd))
	t.ok(ended, label .. " played")
	quiet[#quiet + 1] = { label, from, sl.written() }
end

-- 2. Ogg files whose header claims a rate no decoder plays.
local rates = {
	-- rate in the header; the error, or nil when it decodes
	{ 1, "Unsupported Ogg sample rate: 1 Hz (4000 to 192000 Hz are played)." },
	{ 3999, "Unsupported Ogg sample rate: 3999 Hz (4000 to 192000 Hz are played)." },
	{ 4000 },
	{ 192000 },
	{ 192001, "Unsupported Ogg sample rate: 192001 Hz (4000 to 192000 Hz are played)." },
	{ 2147483647, "Unsupported Ogg sample rate: 2147483647 Hz (4000 to 192000 Hz are played)." },
}
for _, r in ipairs(rates) do
	local name = "rate" .. r[1] .. ".ogg"
	if r[2] then
		t.raises(r[2], snd.newDecoder, name)
		t.raises(r[2], snd.newSoundData, name)
		-- Through the script layer, whatever position it gives the error.
		t.raises_match(r[2]:gsub("%p", "%%%0") .. "$", a.newSource, name)
	else
		t.eq(snd.newDecoder(name):getSampleRate(), r[1], name)
		t.eq(snd.newSoundData(name):getSize(), 0.2 * 4000 * 2, name .. " decoded")
	end
end

-- 3. A static source against a stream over the same sound, at the same
-- source and master volumes.
local tone = snd.newSoundData("tone.ogg")
local volumes = {
	-- source volume, master volume
	{ 0.3, 1 },
	{ 0.004, 1 },
	{ 0.003, 1 },
	{ 1, 0.5 },
	{ 0.3, 0.5 },
	{ 0.004, 0.5 },
}
local pairs_heard = {}
for _, v in ipairs(volumes) do
	a.setVolume(v[2])
	local static, stream = a.newSource(tone), a.newSource("tone.ogg")
	static:setVolume(v[1])
	stream:setVolume(v[1])
	local from_static = sl.play_through(static)
	local from_stream = sl.play_through(stream)
	pairs_heard[#pairs_heard + 1] = { v, from_static, from_stream }
end
a.setVolume(1)

-- 4. Play and pause: a looping static source of a constant, played twice at
-- once, paused and played again, with the master volume changed meanwhile.
-- Each step gives the value heard a few blocks later.
local dc = snd.newSoundData(2 * 4410)
for i = 0, 2 * 4410 - 1 do dc:setSample(i, 0.25) end -- 8191
local src = a.newSource(dc)
src:setLooping(true)
local steps = {
	{ "played twice", function() src:play(); src:play() end, 2 * 8191, false },
	{ "master at half", function() a.setVolume(0.5) end, 2 * 4095, false },
	{ "paused", function() src:pause() end, 0, false },
	{ "played again", function() src:play() end, 2 * 4095, false },
	{ "resumed while playing", function() src:resume() end, 2 * 4095, false },
	{ "stopped", function() a.setVolume(1); src:stop() end, 0, true },
}
local marks = {}
for _, s in ipairs(steps) do
	s[2]()
	marks[#marks + 1] = { s, sl.written() }
	jarn.timer.sleep(40)
	t.eq(src:isStopped(), s[4], s[1] .. ": isStopped")
end

-- Eight plays and pauses hold one channel: the seven others are free, and
-- stop frees that one too.
for _ = 1, 8 do
	src:play()
	src:pause()
end
local others = {}
for i = 1, 8 do
	others[i] = a.newSource(dc)
	others[i]:setLooping(true)
end
for i = 1, 7 do
	others[i]:play()
	t.eq(others[i]:isStopped(), false, "other source " .. i .. " plays beside the paused one")
end
t.eq(src:isStopped(), false, "paused after eight cycles")
src:stop()
t.eq(src:isStopped(), true, "stop reaches the paused channel")
others[8]:play()
t.eq(others[8]:isStopped(), false, "the freed channel plays another source")
for i = 1, 8 do others[i]:stop() end
jarn.timer.sleep(40)

local raw = sl.output()

for _, q in ipairs(quiet) do
	t.ok(q[3] > q[2] and not raw:sub(q[2] + 1, q[3]):find("[^%z]"), q[1] .. ": silence heard")
end

-- The static source's values are within 1 of the stream's, and both within
-- 1.5 of the exact product (rounding of the factor, then truncation).
local tone_values = sl.values(tone)
for _, p in ipairs(pairs_heard) do
	local v = p[1]
	local label = v[1] .. " with master " .. v[2]
	local s1, s2 = sl.sound_start(raw, p[2]), sl.sound_start(raw, p[3])
	if t.ok(s1 and s2, label .. " heard") then
		local worst = 0
		for i = 0, #tone_values - 1 do
			worst = math.max(worst, math.abs(sl.value_at(raw, s1 + 2 * i) - sl.value_at(raw, s2 + 2 * i)))
		end
		t.ok(worst <= 1, label .. ": static differs from stream by " .. worst)
		sl.plays(raw, s1, tone_values, BLOCK, label .. " static", v[1] * v[2], 1.5)
		sl.plays(raw, s2, tone_values, BLOCK, label .. " stream", v[1] * v[2], 1.5)
	end
end

for _, m in ipairs(marks) do
	local s, at = m[1], m[2] + 2 * BLOCK
	local expected, odd = s[3], nil
	for i = 0, BLOCK / 2 - 1 do
		local got = sl.value_at(raw, at + 2 * i)
		if got ~= expected then odd = got; break end
	end
	t.eq(odd, nil, s[1] .. ": a value other than " .. expected)
end

t.finish()
