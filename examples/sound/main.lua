-- Sound: notes made by code into SoundData and played as static sources.
-- The sound data is made in the mixer's own format (44100 samples a second,
-- 16 bits, two channels), which plays from memory without a converted copy.
-- Run it with: make run GAME=examples/sound   (keys 1 to 8 play a scale, escape quits)

local RATE = 44100
local notes = {}

-- A sine tone of `frequency` Hz lasting `seconds`, fading out.
local function tone(frequency, seconds)
	local frames = math.floor(RATE * seconds)
	-- The count is of sample values: two channels, so two a frame.
	local data = jarn.sound.newSoundData(frames * 2, RATE, 16, 2)
	for i = 0, frames - 1 do
		local fade = 1 - i / frames
		local v = 0.4 * fade * math.sin(2 * math.pi * frequency * i / RATE)
		data:setSample(2 * i, v) -- left
		data:setSample(2 * i + 1, v) -- right
	end
	return data
end

local last = "none yet"

function jarn.load()
	local scale = { 262, 294, 330, 349, 392, 440, 494, 523 } -- C major, in Hz
	for i, frequency in ipairs(scale) do
		notes[i] = { frequency = frequency, source = jarn.audio.newSource(tone(frequency, 0.4)) }
	end
end

function jarn.draw()
	jarn.graphics.print("keys 1 to 8 play a scale", 4, 4)
	jarn.graphics.print("last note: " .. last, 4, 24)
end

function jarn.keypressed(key)
	local n = tonumber(key)
	if n and notes[n] then
		local note = notes[n]
		note.source:stop() -- from the start, even when it still plays
		note.source:play()
		last = note.frequency .. " Hz"
	elseif key == "escape" then
		jarn.event.push("q")
	end
end
