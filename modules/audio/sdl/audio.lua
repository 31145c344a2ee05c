-- jarn.audio.newSource(a, b): a source from a file name, a File, a Decoder
-- or a SoundData. A file or Decoder makes a stream source, or with b equal
-- to "static" a static source over the whole decoded sound; a SoundData
-- always makes a static source. Every function is looked up when it runs.

-- isa(a, name): whether a is an engine object of the type named (or derived
-- from it), judged by the object's real type: a native function the opener
-- hands to this chunk, so no value that merely answers typeOf passes.
local isa = ...

local function new_source(a, b)
	if type(a) == "string" then
		a = jarn.filesystem.newFile(a)
	end
	if isa(a, "File") then
		a = jarn.sound.newDecoder(a)
	end
	if isa(a, "Decoder") then
		if b == "static" then
			a = jarn.sound.newSoundData(a)
		end
		return jarn.audio.newSource1(a)
	end
	if isa(a, "SoundData") then
		return jarn.audio.newSource1(a)
	end
	error("No matching overload")
end

-- An error of new_source, or of a native function it called, is raised
-- again at the game's line that called newSource: the message keeps its
-- text and loses this script's position.
function jarn.audio.newSource(a, b)
	local ok, result = pcall(new_source, a, b)
	if ok then
		return result
	end
	if type(result) == "string" then
		local bare, own = string.gsub(result, '^%[string "audio%.lua"%]:%d+: ', "")
		if own > 0 then
			error(bare, 2)
		end
	end
	error(result, 0)
end
