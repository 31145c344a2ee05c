-- conf.lua runs before anything else: it names the window and sets the
-- screen. Every field has a default (docs/api.md lists them).
function jarn.conf(t)
	t.title = "Hello"
	t.screen.width = 320
	t.screen.height = 240
end
