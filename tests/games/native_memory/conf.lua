function jarn.conf(c)
	c.title = "native memory"
	c.screen.width = 320
	c.screen.height = 240
end
