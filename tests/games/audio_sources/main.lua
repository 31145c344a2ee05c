-- Sources on the mixer (SDL's dummy audio driver): the forms of newSource,
-- play, pause, resume, stop and rewind as isStopped reports them, and the
-- messages of jarn.audio.
local t = require("testlib")
local a = jarn.audio
local snd = jarn.sound

local wait = require("soundlib").wait

-- Each form of newSource and the kind of source it makes.
local forms = {
	{ "name", true, "tone.ogg" },
	{ "name static", false, "tone.ogg", "static" },
	{ "File", true, jarn.filesystem.newFile("song.mod") },
	{ "Decoder", true, snd.newDecoder("song.mod") },
	{ "Decoder static", false, snd.newDecoder("song.mod"), "static" },
	{ "SoundData stream", false, snd.newSoundData("song.mod"), "stream" },
}
for _, c in ipairs(forms) do
	local s = a.newSource(unpack(c, 3))
	t.eq(s:type(), "Source", c[1])
	t.ok(s:typeOf("Source") and s:typeOf("Object"), c[1] .. " typeOf")
	t.eq(s:isStatic(), not c[2], c[1] .. " isStatic")
	t.eq(s:isStopped(), true, c[1] .. " stopped before playing")
end
t.eq(a.newSource1(snd.newSoundData(4)):isStatic(), true)
t.eq(a.newSource1(snd.newDecoder("song.mod")):isStatic(), false)
-- The static form holds the whole decoded sound: it plays for its length.
local whole = a.newSource("tone.ogg", "static")

-- Messages.
local source = a.newSource1(snd.newSoundData(4))
local data = snd.newSoundData(4)
-- Called from pcall, no line of the game stands in front of the message.
t.raises_match('^No matching overload$', a.newSource, 5)
t.raises_match('^No matching overload$', a.newSource)
-- Userdata that are no engine objects: a file of the io library, a light
-- userdata.
t.raises_match('^No matching overload$', a.newSource, io.stdout)
t.raises_match('^No matching overload$', a.newSource, snd.newSoundData(4):getPointer())
-- Forged proxies that claim every type: judged by their real type, they
-- are no File, Decoder or SoundData.
local function forged(index)
	local p = newproxy(true)
	getmetatable(p).__index = index
	return p
end
local claims = function() return true end
for _, f in ipairs {
	forged { typeOf = claims, type = function() return "File" end },
	forged(function() return claims end),
} do
	t.raises_match("No matching overload$", a.newSource, f)
	t.raises_match("No matching overload$", a.newSource, f, "static")
end
local cases = {
	{ "No matching overload", a.newSource1, jarn.filesystem.newFile("song.mod") },
	{ "No matching overload", a.newSource1 },
	{ "Incorrect parameter type: expected userdata.", a.play },
	{ "Incorrect parameter type: expected Source", a.play, data },
	{ "Incorrect parameter type: expected Source", a.rewind, data },
	{ "Incorrect parameter type: expected Source", source.isStopped, data },
	{ "Incorrect parameter type: expected userdata.", source.setPitch, 1, 1 },
	{ "bad argument #3 to '?' (number expected, got no value)", a.setPosition, 1, 2 },
	{ "bad argument #4 to '?' (number expected, got no value)", source.setDirection, source, 1, 2 },
	{ "bad argument #2 to '?' (number expected, got string)", source.setVolume, source, "loud" },
	{ "No matching overload", a.newSource1, io.stdout },
	-- Formats the mixer's converter does not read.
	{ "Cannot play sound of this format (bits 24, channels 2, rate 44100).", a.newSource1, snd.newSoundData(6, 44100, 24, 2) },
	{ "Cannot play sound of this format (bits 32, channels 1, rate 44100).", a.newSource1, snd.newSoundData(4, 44100, 32, 1) },
	{ "Cannot play sound of this format (bits 16, channels 3, rate 44100).", a.newSource1, snd.newSoundData(6, 44100, 16, 3) },
	{ "Cannot play sound of this format (bits 16, channels 2, rate 0).", a.newSource1, snd.newSoundData(4, 0) },
	-- 50000 s at 1000 Hz would convert to more than 2 GB.
	{ "Out of memory.", a.newSource1, snd.newSoundData(50000000, 1000, 8, 1) },
}
for _, c in ipairs(cases) do
	t.raises(c[1], c[2], unpack(c, 3))
end
-- An explicit nil is an argument.
for _, f in ipairs { a.stop, a.pause, a.resume, a.rewind } do
	t.raises("Incorrect parameter type: expected userdata.", f, nil)
end

-- Stored values and the ones nothing keeps.
t.eq(source:getPitch(), 1)
t.eq(source:getVolume(), 1)
source:setPitch(0.5)
source:setVolume(0.25)
t.eq(source:getPitch(), 0.5)
t.eq(source:getVolume(), 0.25)
for _, c in ipairs { { 1, true }, { nil, false }, { 0, true }, { false, false }, { "no", true } } do
	source:setLooping(c[1])
	t.eq(source:isLooping(), c[2], "setLooping " .. tostring(c[1]))
end
source:setPosition(1, 2, 3)
t.eq(select("#", source:getPosition()), 3)
t.eq(source:getVelocity(), 0)
a.setVolume(0.75)
t.eq(a.getVolume(), 0.75)
a.setPosition(1, 2, 3)
a.setOrientation(1, 2, 3, 4, 5, 6)
t.eq(select("#", a.getOrientation()), 6)
t.eq(select("#", a.getVelocity()), 3)
t.eq(a.getNumSources(), 0)
a.stop()
a.pause()
a.resume()
a.rewind()

-- A static source: paused still counts as playing; stop stops it.
whole:play()
t.eq(whole:isStopped(), false, "static playing")
whole:pause()
t.eq(whole:isStopped(), false, "static paused")
a.resume(whole)
t.eq(whole:isStopped(), false, "static resumed")
a.stop(whole)
t.eq(whole:isStopped(), true, "static stopped")
a.play(whole)
t.ok(wait(function() return whole:isStopped() end, 3000), "static source ends after its half second")

-- A stream: paused is not stopped, stop does not rewind, the end stops it
-- and it stays stopped until rewound.
local stream = a.newSource("song.mod")
stream:play()
t.eq(stream:isStopped(), false, "stream playing")
stream:pause()
t.eq(stream:isStopped(), false, "stream paused")
stream:resume()
t.eq(stream:isStopped(), false, "stream resumed")
stream:stop()
t.eq(stream:isStopped(), true, "stream stopped")
stream:play()
t.ok(wait(function() return stream:isStopped() end, 3000), "stream ends")
stream:play()
t.ok(wait(function() return stream:isStopped() end, 500), "a finished stream stays finished")
stream:rewind()
stream:play()
t.eq(stream:isStopped(), false, "rewound stream plays again")

-- A second stream takes the mixer's hook; stopping the first leaves it.
local second = a.newSource("tone.ogg")
second:play()
t.eq(stream:isStopped(), true, "replaced stream is silent")
t.eq(second:isStopped(), false)
stream:stop()
t.eq(second:isStopped(), false, "stopping the replaced stream leaves the new one")
stream:pause()
stream:resume()
t.eq(second:isStopped(), false, "pausing the replaced stream leaves the new one")
second:stop()

-- A static source whose channel went to another source no longer acts on it.
local short = a.newSource1(snd.newSoundData(4))
short:play()
t.ok(wait(function() return short:isStopped() end, 1000), "two frames end at once")
local long = a.newSource("tone.ogg", "static")
long:play()
t.eq(short:isStopped(), true, "the finished source stays stopped")
short:stop()
short:pause()
t.eq(long:isStopped(), false, "the other source's channel is left alone")
long:stop()

-- With all eight channels taken a source gets none: it reports stopped and
-- acts on no other channel.
local busy = {}
for i = 1, 8 do
	busy[i] = a.newSource1(snd.newSoundData(400))
	busy[i]:setLooping(true)
	busy[i]:play()
end
local spare = a.newSource1(snd.newSoundData(400))
spare:play()
t.eq(spare:isStopped(), true, "no channel left")
spare:stop()
spare:pause()
for i = 1, 8 do
	t.eq(busy[i]:isStopped(), false, "channel " .. i .. " still playing")
	busy[i]:stop()
end

-- A looping static source plays on.
local loop = a.newSource1(snd.newSoundData(400))
loop:setLooping(true)
loop:play()
jarn.timer.sleep(200)
t.eq(loop:isStopped(), false, "looping static source")
loop:stop()

-- Sources keep what they play; one collected while it plays falls silent.
local kept = a.newSource1(snd.newSoundData("song.mod"))
collectgarbage("collect")
kept:play()
local dropped = a.newSource("song.mod")
dropped:play()
dropped = nil
collectgarbage("collect")
jarn.timer.sleep(100)
kept:stop()

-- A tracker decoder rewound by its stream keeps its own rate, whatever
-- decoder was made since.
local slow = snd.newDecoder("song.mod", 2048, 22050)
local first = snd.newSoundData(slow):getSize()
local slowStream = a.newSource1(slow)
snd.newDecoder("song.mod", 2048, 44100)
slowStream:rewind()
t.eq(snd.newSoundData(slow):getSize(), first, "decoded again at 22050 Hz")

t.finish()
