-- Run with files limited to 1 MB: a whole-file write that does not fit fails
-- and leaves the file it was to replace exactly as it was.
local t = require("testlib")
local fs = jarn.filesystem
local save = fs.getSaveDirectory()

-- Names of temporary files anywhere in the save folder, as the disk has them.
local function strays()
	return io.popen("find '" .. save .. "' -name '.jarn:*'"):read("*a")
end

local function permissions(name)
	return io.popen("stat -c %a '" .. save .. "/" .. name .. "'"):read("*l")
end

local big = string.rep("0123456789abcdef", 4 * 65536) -- 4 MB
local old = "old save"

t.eq(fs.mkdir("slots"), true)
local cases = {
	{ "slot.txt", big },
	{ "slots/slot.txt", big },
	{ "/slot.txt", big },
	{ "data.txt", fs.newFileData(big, "big") },
}
for _, case in ipairs(cases) do
	local name, data = case[1], case[2]
	t.eq(fs.write(name, old), true)
	t.raises("Data could not be written.", fs.write, name, data)
	local kept = fs.read(name)
	t.ok(kept == old, "kept after a failed write: " .. name .. " (" .. #kept .. " bytes)")
end

-- A failed write of a new file leaves no file at all.
t.raises("Data could not be written.", fs.write, "fresh.txt", big)
t.eq(fs.exists("fresh.txt"), false)

-- Nothing of the failed writes is listed or left on disk.
local function listing(dir)
	local names = fs.enumerate(dir)
	table.sort(names)
	return table.concat(names, " ")
end
t.eq(listing(""), "conf.lua data.txt main.lua run slot.txt slots")
t.eq(listing("slots"), "slot.txt")
t.eq(strays(), "")

-- A write that fits replaces the file byte for byte, keeping its permissions.
local bytes = {}
for i = 0, 255 do bytes[#bytes + 1] = string.char(i) end
local binary = string.rep(table.concat(bytes), 2048) -- 512 KB
os.execute("chmod 640 '" .. save .. "/slot.txt'")
t.eq(fs.write("slot.txt", binary), true)
t.eq(fs.read("slot.txt") == binary, true, "read back byte for byte")
t.eq(permissions("slot.txt"), "640")
t.eq(fs.write("slot.txt", ""), true)
t.eq(fs.read("slot.txt"), "")

-- Appending keeps its own behaviour: the bytes that fit are added.
t.eq(fs.write("log.txt", old), true)
t.raises("Data could not be written.", fs.write, "log.txt", big, nil, 3)
t.eq(fs.read("log.txt", #old), old)
t.eq(strays(), "")

t.finish()
