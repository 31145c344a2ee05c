-- Killed while replacing its save, a game finds the old save (or the whole
-- new one, had a write finished) and no trace of the cut write.
local t = require("testlib")
local fs = jarn.filesystem
local save = fs.getSaveDirectory()
local new = string.rep("0123456789abcdef", 16 * 65536) -- 16 MB

if os.getenv("JARN_TEST_PHASE") == "write" then
	while true do fs.write("slot.txt", new) end
end

-- Temporary files anywhere in the save folder, as the disk has them.
local function temporaries()
	local found = {}
	for path in io.popen("find '" .. save .. "' -name '.jarn:*'"):lines() do
		found[#found + 1] = path:sub(#save + 2)
	end
	table.sort(found)
	return table.concat(found, " ")
end

local function listing(dir)
	local names = fs.enumerate(dir)
	table.sort(names)
	return table.concat(names, " ")
end

local slot = fs.read("slot.txt")
t.ok(slot == "old save" or slot == new, "the save is whole (" .. #slot .. " bytes)")
t.eq(listing(""), "conf.lua main.lua run slot.txt sub")
t.eq(listing("sub"), "keep.txt")

-- The first write sets the save folder up and removes what dead writers
-- left; the temporary file of a living process stays.
t.eq(fs.write("slot.txt", "newer save"), true)
t.eq(fs.read("slot.txt"), "newer save")
t.eq(temporaries(), ".jarn:" .. os.getenv("JARN_TEST_SHELL") .. ":1")
t.eq(fs.remove("sub/keep.txt"), true)
t.eq(fs.remove("sub"), true, "a folder emptied by the game goes")
t.eq(listing(""), "conf.lua main.lua run slot.txt")

t.finish()
