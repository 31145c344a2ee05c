-- No mixer: nothing but the sound module's own lock keeps the decoders apart.
function jarn.conf(t)
	t.modules.audio = false
end
