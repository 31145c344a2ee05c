-- jarn.audio.newSource(a, b): a source from a file name, a File, a Decoder
-- or a SoundData. A file or Decoder makes a stream source, or with b equal
-- to "static" a static source over the whole decoded sound; a SoundData
-- always makes a static source. Every function is looked up when it runs.

function jarn.audio.newSource(a, b)
	if type(a) == "string" then
		a = jarn.filesystem.newFile(a)
	end
	if type(a) == "userdata" then
		if a:typeOf("File") then
			a = jarn.sound.newDecoder(a)
		end
		if a:typeOf("Decoder") then
			if b == "static" then
				a = jarn.sound.newSoundData(a)
			end
			return jarn.audio.newSource1(a)
		end
		if a:typeOf("SoundData") then
			return jarn.audio.newSource1(a)
		end
	end
	error("No matching overload")
end
