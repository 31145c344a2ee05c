local t = require("testlib")

t.eq(arg[-1], "embedded boot.lua")
t.ok(string.find(arg[-2], "jarn$"), "arg[-2] is the executable")
t.eq(#arg, 2)
t.ok(string.find(arg[1], "boot_args$"), "arg[1] is the game")
t.eq(arg[2], "--console")
t.eq(arg[0], nil)
t.ok(jarn.arg.options.console.set, "console option seen")
t.eq(jarn.arg.options.game.arg[1], arg[1])
t.eq(jarn._exe, true)

-- The root table.
t.eq(jarn._version, 70)
t.eq(tostring(jarn._version), "70")
t.eq(jarn._version_string, "0.7.0")
t.eq(jarn._version_codename, "Amber Quay")
t.eq(jarn._platform, "GP2X")
t.eq(#jarn._version_compat, 1)
t.eq(jarn._version_compat[1], 70)

-- Path functions.
local p = jarn.path
t.eq(p.normalslashes("a\\b\\c"), "a/b/c")
t.eq(p.endslash("a"), "a/")
t.eq(p.endslash("a/"), "a/")
local abs = { ["/x"] = true, ["C:/x"] = true, ["c:\\x"] = true, ["x/y"] = false, ["1:/x"] = false, [""] = false }
for path, expected in pairs(abs) do
	t.eq(p.abs(path), expected, "abs(" .. path .. ")")
end
local leaves = { ["/a/b/game.zip"] = "game.zip", ["a/b/"] = "", ["game"] = "game", ["/game"] = "/game" }
for path, expected in pairs(leaves) do
	t.eq(p.leaf(path), expected, "leaf(" .. path .. ")")
end
local cwd = jarn.filesystem.getWorkingDirectory()
t.eq(p.getfull("sub/game"), p.endslash(cwd) .. "sub/game")
t.eq(p.getfull("/abs/game"), "/abs/game")

-- Command-line parsing, over a replaced arg table.
local function parse(list)
	local saved = arg
	arg = list
	jarn.arg.options = { console = { a = 0 }, game = { a = 1 } }
	jarn.arg.parse_options()
	local o = jarn.arg.options
	arg = saved
	return o
end
local o = parse({ "first", "second" })
t.eq(o.game.arg[1], "first", "two plain arguments: the first is the game")
o = parse({ "--", "x" })
t.eq(o.game.arg[1], "--", "two dashes alone are a plain argument")
o = parse({ "--unknown", "x" })
t.eq(o.game.arg[1], "--unknown")
o = parse({ "--console", "--game", "path" })
t.ok(o.console.set and o.game.set)
t.eq(o.game.arg[1], "path")
o = parse({})
t.ok(o.game.set, "game option set with no argument")
t.eq(#o.game.arg, 0)
o = parse({ "x--console" })
t.ok(o.console.set, "dashes anywhere in the argument")

-- package.preload holds exactly the module names, "jarn" and the networking names.
local expected = {
	"jarn", "jarn.audio", "jarn.event", "jarn.filesystem", "jarn.font", "jarn.graphics", "jarn.image",
	"jarn.joystick", "jarn.keyboard", "jarn.mouse", "jarn.physics", "jarn.sound", "jarn.timer", "jarn.thread",
	"socket.core", "mime.core", "socket", "socket.ftp", "socket.http", "ltn12", "mime", "socket.smtp",
	"socket.tp", "socket.url",
}
local seen = {}
for k in pairs(package.preload) do seen[k] = true end
for _, k in ipairs(expected) do
	t.ok(seen[k], "preloaded: " .. k)
	seen[k] = nil
end
t.eq(next(seen), nil, "nothing else preloaded")

t.finish()
