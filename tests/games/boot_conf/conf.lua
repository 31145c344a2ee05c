function jarn.conf(t)
	conf_title = t.title
	conf_author = t.author
	conf_width = t.screen.width
	conf_height = t.screen.height
	conf_fullscreen = t.screen.fullscreen
	conf_vsync = t.screen.vsync
	conf_fsaa = t.screen.fsaa
	conf_console = t.console
	conf_identity = t.identity
	local n = 0
	for k, v in pairs(t.modules) do
		if v then n = n + 1 end
	end
	conf_modules = n
	t.modules.graphics = false
	error("an error in conf is printed and ignored")
end
