-- A 320 x 240 screen, no sound.
function jarn.conf(c)
	c.title = "makers"
	c.screen.width = 320
	c.screen.height = 240
	c.modules.audio = false
	c.modules.sound = false
end
