-- Sound data made from a sample count: sizes, and single values written and
-- read back at 16 and 8 bits.
local t = require("testlib")
local snd = jarn.sound

-- samples, rate, bits, channels; size in bytes and addressable values.
local shapes = {
	{ { 1000 }, 2000, 1000, 44100, 16, 2 },
	{ { 10, 44100, 16, 2 }, 20, 10, 44100, 16, 2 },
	{ { 10, 22050, 8, 1 }, 10, 10, 22050, 8, 1 },
	{ { 10, 44100, 4, 1 }, 0, 0, 44100, 4, 1 },
	{ { 10, 44100, 24, 1 }, 30, 10, 44100, 24, 1 },
	{ { -5, 44100, 16, 2 }, 0, 0, 44100, 16, 2 },
	{ { 7.9, 8000, 16.5, 1 }, 14, 7, 8000, 16, 1 },
}
for _, c in ipairs(shapes) do
	local label = table.concat(c[1], ",")
	local sd = snd.newSoundData(unpack(c[1]))
	t.eq(sd:type(), "SoundData", label)
	t.ok(sd:typeOf("Data") and sd:typeOf("SoundData"), label .. " typeOf")
	t.eq(sd:getSize(), c[2], label .. " size")
	t.eq(sd:getSampleRate(), c[4], label .. " rate")
	t.eq(sd:getBits(), c[5], label .. " bits")
	t.eq(sd:getChannels(), c[6], label .. " channels")
	-- The last value is addressable, the one after it is not.
	if c[3] > 0 then
		sd:setSample(c[3] - 1, 0.5)
		t.ok(sd:getSample(c[3] - 1) > 0.4, label .. " last value")
	end
	sd:setSample(c[3], 0.5)
	t.eq(sd:getSample(c[3]), 0, label .. " past the end")
	sd:setSample(-1, 0.5)
	t.eq(sd:getSample(-1), 0, label .. " index -1")
end

-- value written; value read back (16 bits: stored / 32767; 8 bits: / 255).
local sixteen = {
	{ 1.0, 32767 / 32767 },
	{ -1.0, -32767 / 32767 },
	{ 0.5, 16383 / 32767 },
	{ 1.5, -16386 / 32767 },
	{ -1.0000305, -32768 / 32767 },
	{ 0, 0 },
	{ 1e30, -1 / 32767 },
	{ 0 / 0, 0 },
}
local eight = {
	{ 0.5, 127 / 255 },
	{ -0.5, 0 },
	{ 2.0, 254 / 255 },
	{ 1.0, 1.0 },
	{ 1e30, 1.0 },
	{ 0 / 0, 0 },
}
local function check(sd, cases, label)
	for i, c in ipairs(cases) do
		sd:setSample(i, c[1])
		t.near(sd:getSample(i), c[2], 1e-6, label .. " " .. tostring(c[1]))
	end
end
check(snd.newSoundData(20, 44100, 16, 2), sixteen, "16-bit")
check(snd.newSoundData(20, 44100, 8, 1), eight, "8-bit")

-- Wider values count by their width but are single bytes at index i.
local wide = snd.newSoundData(4, 44100, 32, 1)
t.eq(wide:getSize(), 16)
wide:setSample(3, 1.0)
t.eq(wide:getSample(3), 1.0)
wide:setSample(4, 1.0)
t.eq(wide:getSample(4), 0)

-- Index and value are read unchecked: missing or non-numbers count as 0,
-- fractions are truncated.
local sd = snd.newSoundData(8)
sd:setSample(3, 1.0)
sd:setSample(3)
t.eq(sd:getSample(3), 0)
sd:setSample(2.9, 1.0)
t.eq(sd:getSample(2), 1.0)
sd:setSample("x", 1.0)
t.eq(sd:getSample(0), 1.0)
t.eq(sd:getSample(), 1.0)
sd:setSample("1", 0.5)
t.near(sd:getSample("1"), 16383 / 32767, 1e-6)

t.eq(type(sd:getPointer()), "userdata")
t.raises("Incorrect parameter type: expected SoundData", sd.setSample, jarn.filesystem.newFile("main.lua"), 0, 0)
t.raises("Incorrect parameter type: expected userdata.", sd.getSize, 5)
t.finish()
