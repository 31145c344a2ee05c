-- The save folder named by conf.lua: created at the first write, searched
-- before the game, and the only place writes go.
local t = require("testlib")
local fs = jarn.filesystem
local home = os.getenv("HOME")
local save = home .. "/.jarn/fresh_save"

local function isdir(p) return os.execute("test -d '" .. p .. "'") == 0 end
local function isfile(p) return os.execute("test -f '" .. p .. "'") == 0 end

t.eq(fs.getSaveDirectory(), save)
t.eq(isdir(save), false, "no save folder before the first write")
t.eq(fs.read("data.txt"), "from the game\n")

-- First write: the folder appears and is searched before the game.
t.eq(fs.write("data.txt", "from the save"), true)
t.ok(isfile(save .. "/data.txt"), "written into the save folder")
t.eq(fs.read("data.txt"), "from the save")
t.eq(fs.write("data.txt", "replaced"), true)
t.eq(fs.write("data.txt", " and more", nil, 3), true)
local text, size = fs.read("data.txt")
t.eq(text, "replaced and more")
t.eq(size, 17)
t.eq(select(2, fs.read("data.txt", 4)), 4)
t.eq(fs.read("data.txt", 4), "repl")
t.eq(fs.read("data.txt", 1000), "replaced and more")

-- Sizes: cut to the data, -1 for all of it, below -1 refused.
local sizes = {
	{ 3, "abc" },
	{ 100, "abcdef" },
	{ -1, "abcdef" },
	{ 0, "" },
}
for _, case in ipairs(sizes) do
	t.eq(fs.write("sized.txt", "abcdef", case[1]), true)
	t.eq(fs.read("sized.txt"), case[2], "write size " .. case[1])
end
t.raises("Invalid write size: -5", fs.write, "sized.txt", "abc", -5)
t.raises("Invalid read size: -2", fs.read, "sized.txt", -2)
t.eq(fs.write("fromdata.txt", fs.newFileData("0123456789", "d"), 4), true)
t.eq(fs.read("fromdata.txt"), "0123")

-- Folders, merged listings and removal.
t.eq(fs.mkdir("a/b/c"), true)
t.ok(fs.isDirectory("a/b/c"))
t.eq(fs.isFile("a/b/c"), false)
t.eq(fs.write("a/b/c/f.txt", "f"), true)
t.ok(fs.isFile("a/b/c/f.txt"))
local listed = fs.enumerate("a/b/c")
t.eq(#listed, 1)
t.eq(listed[1], "f.txt")
local top = {}
for _, name in ipairs(fs.enumerate("")) do top[name] = (top[name] or 0) + 1 end
for _, name in ipairs({ "main.lua", "conf.lua", "data.txt", "a", "sized.txt" }) do
	t.eq(top[name], 1, "listed once: " .. name)
end
t.eq(#fs.enumerate("nowhere"), 0)
t.eq(fs.remove("a/b/c"), false, "a folder that is not empty stays")
t.eq(fs.remove("a/b/c/f.txt"), true)
t.eq(fs.remove("a/b/c"), true)
t.eq(fs.exists("a/b/c"), false)

-- The save folder itself is never removed.
t.eq(fs.remove("a/b"), true)
t.eq(fs.remove("a"), true)
for _, name in ipairs({ "", "/", "//" }) do
	t.eq(fs.remove(name), false, "remove " .. string.format("%q", name))
end
t.ok(isdir(save), "the save folder is still there")

-- A later identity mounts its existing folder but writes stay where they were.
t.eq(fs.setIdentity("kept"), true)
t.eq(fs.getSaveDirectory(), home .. "/.jarn/kept")
t.eq(fs.read("kept.txt"), "kept")
t.eq(fs.write("after.txt", "x"), true)
t.ok(isfile(save .. "/after.txt"), "writes keep going to the first save folder")
t.eq(isfile(home .. "/.jarn/kept/after.txt"), false)

t.finish()
