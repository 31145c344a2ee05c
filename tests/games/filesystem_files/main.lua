-- File objects: modes, positions, partial reads and writes, extensions.
local t = require("testlib")
local fs = jarn.filesystem

local f = fs.newFile("digits.txt")
t.eq(f:type(), "File")
t.eq(f:typeOf("Object"), true)
t.eq(f:typeOf("Data"), false)

-- Closed: nothing to tell, seek or close; "c" changes nothing.
t.eq(f:tell(), -1)
t.eq(f:eof(), true)
t.eq(f:seek(0), false)
t.eq(f:close(), false)
t.eq(f:open("c"), true)
t.eq(f:tell(), -1)

-- A closed File opens itself for size and reads, and closes again.
t.eq(f:getSize(), 10)
local text, size = f:read(4)
t.eq(text, "0123")
t.eq(size, 4)
t.eq(f:read(), "0123456789")
t.eq(f:read(100), "0123456789")
t.eq(f:tell(), -1, "closed again after the read")

-- Open: a second open of any kind answers false and keeps the first.
t.eq(f:open("r"), true)
t.eq(f:open("r"), false)
t.eq(f:open("w"), false)
t.eq(f:open("c"), true)
t.eq(f:tell(), 0)
t.eq(f:seek(6), true)
local rest, restSize = f:read()
t.eq(rest, "6789", "only the bytes that were there")
t.eq(restSize, 4)
t.eq(f:eof(), true)
t.eq(f:write("x"), false, "no writing through a reading File")
t.eq(f:close(), true)
t.eq(f:close(), false)

local empty = fs.newFile("empty.txt")
t.eq(empty:getSize(), 0)
t.eq(select(2, empty:read()), 0)
t.eq(fs.read("empty.txt"), "")

-- Writing and appending through a File.
local w = fs.newFile("out.txt")
t.eq(w:open("w"), true)
t.eq(w:write("hello world", 5), true)
t.eq(w:write(fs.newFileData("!?", "d")), true)
t.eq(w:write(fs.newFileData("abc", "d"), 99), true)
t.eq(w:close(), true)
t.eq(fs.read("out.txt"), "hello!?abc")
t.eq(w:open("a"), true)
t.eq(w:write("+"), true)
t.eq(w:close(), true)
t.eq(fs.read("out.txt"), "hello!?abc+")

-- A folder is no file.
local dir = fs.newFile("folder")
t.eq(dir:open("r"), false)
t.eq(dir:tell(), -1)
t.raises("Could not open file folder.", fs.newFile("folder").read, fs.newFile("folder"))
t.raises("Could not open file folder.", fs.read, "folder")
t.raises("Could not open file folder.", fs.load, "folder")
t.eq(fs.isFile("folder"), false)
t.eq(fs.isDirectory("folder"), true)
t.eq(fs.exists("folder"), true)

-- Extensions: after the last '.', case kept.
local extensions = {
	{ "music/theme.ogg", "ogg" },
	{ "Makefile", "" },
	{ "archive.tar.gz", "gz" },
	{ "name.", "" },
	{ ".hidden", "hidden" },
	{ "maps.old/readme", "old/readme" },
	{ "Song.OGG", "OGG" },
}
for _, case in ipairs(extensions) do
	t.eq(fs.newFileData("", case[1]):getExtension(), case[2], case[1])
end
local d = fs.newFile("digits.txt")
t.eq(fs.read("digits.txt", 3), "012")

t.finish()
