-- Helpers of the sound and audio tests.
local s = {}

-- Bytes of one mixing block: 2048 frames of 16-bit stereo.
s.BLOCK = 8192

-- Waits up to `ms` milliseconds for cond() to hold; answers whether it does.
function s.wait(cond, ms)
	for _ = 1, ms / 5 do
		if cond() then return true end
		jarn.timer.sleep(5)
	end
	return cond()
end

-- What the mixer has received so far (SDL's disk audio driver writes it to
-- SDL_DISKAUDIOFILE): the whole output, and its length in whole blocks.
function s.output()
	local f = assert(io.open(os.getenv("SDL_DISKAUDIOFILE"), "rb"))
	local raw = f:read("*a")
	f:close()
	return raw
end

function s.written()
	local f = assert(io.open(os.getenv("SDL_DISKAUDIOFILE"), "rb"))
	local size = f:seek("end")
	f:close()
	return size - size % s.BLOCK
end

-- The signed 16-bit value at byte `offset` of the output.
function s.value_at(raw, offset)
	local lo, hi = raw:byte(offset + 1, offset + 2)
	local x = lo + hi * 256
	return x >= 32768 and x - 65536 or x
end

-- The first block at or after `from` that holds a sound: sources start
-- playing at the start of a mixing block.
function s.sound_start(raw, from)
	for block = from, #raw - s.BLOCK, s.BLOCK do
		if raw:sub(block + 1, block + s.BLOCK):find("[^%z]") then return block end
	end
end

-- Plays `source` to its end; answers the output's block count before it
-- started.
function s.play_through(source)
	local from = s.written()
	source:play()
	local ended = s.wait(function() return source:isStopped() end, 5000)
	jarn.timer.sleep(60)
	return from, ended
end

-- The 16-bit values of a SoundData.
function s.values(sd)
	local v = {}
	for i = 0, sd:getSize() / 2 - 1 do
		local x = sd:getSample(i) * 32767
		v[#v + 1] = x < 0 and math.ceil(x - 0.5) or math.floor(x + 0.5)
	end
	return v
end

-- Whether `expected` (16-bit values) is played from `offset` on, each value
-- within `tolerance` (default 0) of expected[i] * `factor` (default 1), then
-- `silence` zero bytes. Failures are reported through testlib.
function s.plays(raw, offset, expected, silence, label, factor, tolerance)
	local t = require("testlib")
	factor, tolerance = factor or 1, tolerance or 0
	for i, x in ipairs(expected) do
		local got = s.value_at(raw, offset + 2 * (i - 1))
		if math.abs(got - x * factor) > tolerance then
			t.fail(label .. ": value " .. (i - 1) .. " is " .. got .. ", expected " .. x * factor)
			return false
		end
	end
	local after = offset + 2 * #expected
	t.ok(not raw:sub(after + 1, after + silence):find("[^%z]"), label .. ": silence after the sound")
	return true
end

return s
