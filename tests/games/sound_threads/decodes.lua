-- What both threads decode: file, buffer size, rate; and a digest of the
-- result (its size and a hash of every value).
local d = {}

d.cases = {
	{ "song.mod", 2048, 22050 },
	{ "song.mod", 1000, 44100 },
	{ "song.mod", 4096, 8000 },
}

function d.digest(c)
	local sd = jarn.sound.newSoundData(c[1], c[2], c[3])
	local h = 0
	for i = 0, sd:getSize() / 2 - 1 do
		h = (h * 31 + math.floor(sd:getSample(i) * 32767 + 0.5)) % 1000000007
	end
	return sd:getSize() .. ":" .. h
end

return d
