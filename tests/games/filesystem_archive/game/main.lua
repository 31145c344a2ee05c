-- Run as packed.zip (named on the command line) and as a zip appended to
-- the executable (no argument).
local t = require("testlib")
local fs = jarn.filesystem

t.ok(fs.exists("main.lua"))
t.ok(fs.isDirectory("lib"))
t.eq(require("lib.util").twice(21), 42)
local text = fs.read("lib/util.lua")
t.ok(string.find(text, "twice", 1, true))
if arg[1] then
	t.eq(fs.getSaveDirectory(), os.getenv("HOME") .. "/.jarn/packed.zip")
	t.eq(fs.write("saved.txt", "zip"), true)
	t.eq(fs.read("saved.txt"), "zip")
else
	-- No identity: nothing can be written anywhere.
	t.eq(fs.getSaveDirectory(), "")
	t.raises("Could not set write directory.", fs.write, "saved.txt", "fused")
	t.raises("Could not set write directory.", fs.newFile("x").open, fs.newFile("x"), "a")
	t.eq(fs.mkdir("dir"), false)
	t.eq(fs.remove("saved.txt"), false)
end

t.finish()
