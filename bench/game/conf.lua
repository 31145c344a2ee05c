-- The bench screen: 320 x 240 (16 bits, as every screen), no sound, so that
-- nothing but the scene runs beside the drawing.
function jarn.conf(c)
	c.title = "bench"
	c.screen.width = 320
	c.screen.height = 240
	c.modules.audio = false
	c.modules.sound = false
end
