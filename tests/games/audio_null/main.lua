-- No mixer: the opener prints why and the silent module takes over. Its
-- sources are static, stopped and finished, and remember what they are told.
local t = require("testlib")
local a = jarn.audio

t.eq(type(a.newSource), "function", "the audio script ran")
local sources = {
	a.newSource("song.mod"),
	a.newSource("tone.ogg", "static"),
	a.newSource1(jarn.sound.newDecoder("tone.ogg")),
	a.newSource1(jarn.sound.newSoundData(10)),
}
for i, s in ipairs(sources) do
	t.eq(s:isStatic(), true, i .. " static")
	s:play()
	t.eq(s:isStopped(), true, i .. " stopped while playing")
	s:setPitch(2)
	s:setVolume(0.5)
	s:setLooping(true)
	t.eq(s:getPitch(), 2)
	t.eq(s:getVolume(), 0.5)
	t.eq(s:isLooping(), true)
	s:pause()
	s:resume()
	s:rewind()
	a.play(s)
	a.stop(s)
end
a.setVolume(0.5)
t.eq(a.getVolume(), 0.5)
t.eq(a.getNumSources(), 0)
t.raises("No matching overload", a.newSource1, 5)
t.raises("Incorrect parameter type: expected userdata.", a.stop, nil)
a.stop()
t.finish()
