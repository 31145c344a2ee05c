-- Decoders chosen by extension, their formats, decoding whole files into
-- SoundData, and the messages of jarn.sound.
local t = require("testlib")
local snd = jarn.sound
local fs = jarn.filesystem

-- name, buffer size, rate asked for; channels, bits, rate and the bytes a
-- whole decode gives.
local formats = {
	{ "song.mod", nil, nil, 2, 16, 44100, 102400 },
	{ "song.mod", 1000, 22050, 2, 16, 22050, 52000 },
	{ "tone.ogg", nil, nil, 2, 16, 44100, 88200 },
	{ "tone.ogg", 4096, 22050, 2, 16, 44100, 88200 },
	{ "mono22.ogg", 333, nil, 1, 16, 22050, 13230 },
}
for _, c in ipairs(formats) do
	local label = c[1] .. " " .. tostring(c[2]) .. " " .. tostring(c[3])
	local d = snd.newDecoder(c[1], c[2], c[3])
	t.eq(d:type(), "Decoder", label)
	t.ok(d:typeOf("Object") and d:typeOf("Decoder") and not d:typeOf("Data"), label .. " typeOf")
	t.eq(d:getChannels(), c[4], label .. " decoder channels")
	t.eq(d:getBits(), c[5], label .. " decoder bits")
	t.eq(d:getSampleRate(), c[6], label .. " decoder rate")
	local sd = snd.newSoundData(d)
	t.eq(sd:getSize(), c[7], label .. " size")
	t.eq(sd:getChannels(), c[4], label .. " channels")
	t.eq(sd:getBits(), c[5], label .. " bits")
	t.eq(sd:getSampleRate(), c[6], label .. " rate")
	-- The decoder is left at its end: decoding it again gives nothing.
	local again = snd.newSoundData(d)
	t.eq(again:getSize(), 0, label .. " decoded twice")
	t.eq(again:getSampleRate(), c[6], label .. " format kept")
	-- The same bytes as a fresh decode by file name, and a File.
	local byName = snd.newSoundData(c[1], c[2], c[3])
	local byFile = snd.newSoundData(fs.newFile(c[1]), c[2], c[3])
	t.eq(byName:getSize(), c[7], label .. " by name")
	t.eq(byFile:getSize(), c[7], label .. " by File")
	for i = 0, c[7] / 2 - 1, 97 do
		if sd:getSample(i) ~= byName:getSample(i) or sd:getSample(i) ~= byFile:getSample(i) then
			t.fail(label .. " sample " .. i .. " differs between decodes")
			break
		end
	end
end

-- The smallest buffer (one frame) and the extreme tracker rates work; a
-- Vorbis decoder ignores the rate it is asked for, whatever it is.
local tiny = snd.newSoundData("song.mod", 4):getSize()
t.ok(tiny > 100000 and tiny % 4 == 0, "4-byte blocks: " .. tiny)
t.eq(snd.newSoundData("tone.ogg", 4):getSize(), 88200, "4-byte Vorbis blocks")
t.eq(snd.newDecoder("song.mod", 2048, 4000):getSampleRate(), 4000)
t.eq(snd.newDecoder("song.mod", 2048, 192000):getSampleRate(), 192000)
t.eq(snd.newDecoder("tone.ogg", 2048, 1000):getSampleRate(), 44100)

-- Chained Ogg streams decode from the first part on, through the second.
local chain = snd.newSoundData("chain.ogg")
local first = snd.newSoundData("tone.ogg")
t.eq(chain:getSize(), (0.2 + 0.3) * 44100 * 4, "both parts decoded")
t.eq(chain:getChannels(), 2)
t.eq(chain:getSampleRate(), 44100)
local rising = 0
for i = 2, 2 * 4410 - 1, 2 do
	if chain:getSample(i - 2) < 0 and chain:getSample(i) >= 0 then rising = rising + 1 end
end
t.near(rising, 44, 1, "the first 0.1 s is the 440 Hz part")

-- The sound really is there: the Vorbis tone peaks near full scale.
local tone = snd.newSoundData("tone.ogg")
local peak = 0
for i = 0, 20000 do peak = math.max(peak, math.abs(tone:getSample(i))) end
t.ok(peak > 0.5 and peak <= 1.0, "tone peak " .. peak)

-- A .wav goes to the tracker decoder; a buffer size of 1024 is used.
local wav = snd.newSoundData("sfx.wav", 1024)
t.eq(wav:getChannels(), 2)
t.ok(wav:getSize() > 0 and wav:getSize() % 1024 == 0, "wav decoded in 1024-byte blocks: " .. wav:getSize())

-- A fractional buffer size is truncated.
t.eq(snd.newSoundData("song.mod", 4096.7):getSize() % 4096, 0)

-- A string holding a number takes the sample-count form.
local counted = snd.newSoundData("1000")
t.eq(counted:getSize(), 2000)
t.eq(counted:getChannels(), 2)
t.eq(counted:getBits(), 16)
t.eq(counted:getSampleRate(), 44100)

-- Errors, exactly as scripts see them.
local sd = snd.newSoundData(10)
local cases = {
	{ "Could not read Ogg bitstream", snd.newDecoder, "bad.ogg" },
	{ "Could not load file with ModPlug.", snd.newDecoder, "bad.mod" },
	{ "Extension \"xyz\" not supported.", snd.newDecoder, "a.xyz" },
	{ "Extension \"MOD\" not supported.", snd.newDecoder, "song.MOD" },
	{ "Extension \"OGG\" not supported.", snd.newDecoder, "song.OGG" },
	{ "Extension \"\" not supported.", snd.newDecoder, "noext" },
	{ "Could not open file missing.ogg. Does not exist.", snd.newDecoder, "missing.ogg" },
	{ "Could not open file missing.ogg. Does not exist.", snd.newSoundData, "missing.ogg" },
	{ "Incorrect parameter type: expected userdata.", snd.newDecoder, true },
	{ "Incorrect parameter type: expected userdata.", snd.newDecoder },
	{ "Incorrect parameter type: expected userdata.", snd.newSoundData, {} },
	{ "Incorrect parameter type: expected File", snd.newDecoder, sd },
	{ "Incorrect parameter type: expected File", snd.newSoundData, sd },
	{ "Incorrect parameter type: expected SoundData", sd.getSample, snd.newDecoder("song.mod") },
	{ "Incorrect parameter type: expected Decoder", snd.newDecoder("song.mod").getBits, sd },
	{ "Invalid decoder buffer size: 0", snd.newDecoder, "song.mod", 0 },
	{ "Invalid decoder buffer size: -5", snd.newSoundData, "tone.ogg", -5 },
	{ "Invalid decoder buffer size: 1", snd.newDecoder, "song.mod", 1 },
	{ "Invalid decoder buffer size: 3", snd.newDecoder, "tone.ogg", 3 },
	{ "Invalid decoder sample rate: 3999", snd.newDecoder, "song.mod", 2048, 3999 },
	{ "Invalid decoder sample rate: 192001", snd.newSoundData, "song.mod", 2048, 192001 },
	{ "Invalid decoder sample rate: 0", snd.newDecoder, "song.mod", 2048, 0 },
	{ "Chained Ogg streams of different formats are not supported.", snd.newDecoder, "chainmix.ogg" },
	{ "bad argument #2 to '?' (number expected, got string)", snd.newDecoder, "song.mod", "big" },
}
for _, c in ipairs(cases) do
	local message, f = c[1], c[2]
	t.raises(message, f, unpack(c, 3))
end

-- The file name goes through jarn.filesystem.newFile as it is at call time.
local newFile = fs.newFile
local asked
fs.newFile = function(name) asked = name; return newFile("tone.ogg") end
t.eq(snd.newDecoder("whatever.mod"):getChannels(), 2)
t.eq(asked, "whatever.mod")
fs.newFile = newFile

-- newSoundData runs the native newDecoder, whatever the table holds.
local newDecoder = snd.newDecoder
snd.newDecoder = function() error("replaced") end
t.eq(snd.newSoundData("song.mod"):getSize(), 102400)
snd.newDecoder = newDecoder

t.finish()
