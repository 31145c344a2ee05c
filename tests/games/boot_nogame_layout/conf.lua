-- The built-in no-game screen, installed as it is when no game is found.
jarn.nogame()
local conf = jarn.conf
function jarn.conf(t)
	conf(t)
	configured = t
end
