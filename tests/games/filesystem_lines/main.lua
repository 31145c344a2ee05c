-- Line iterators over CR LF, empty lines and lines longer than a block.
local t = require("testlib")
local fs = jarn.filesystem

local long = string.rep("x", 3000)
local cases = {
	{ "a\r\nb", { "a", "b" } },
	{ "\n", { "" } },
	{ "\nx", { "", "x" } },
	{ "x\n", { "x" } },
	{ "", {} },
	{ "a\n\n\nb\n", { "a", "", "", "b" } },
	{ "12345678\n9", { "12345678", "9" } },
	{ long .. "\r\nshort", { long, "short" } },
	{ "a\r\r\nb\r", { "a\r", "b" } },
}

local function collect(iterator)
	local lines = {}
	for line in iterator do lines[#lines + 1] = line end
	return lines
end

local function same(got, want, what)
	t.eq(#got, #want, what .. ": line count")
	for i = 1, math.max(#got, #want) do
		t.eq(got[i], want[i], what .. ": line " .. i)
	end
end

for i, case in ipairs(cases) do
	local name = "case" .. i .. ".txt"
	t.eq(fs.write(name, case[1]), true)
	same(collect(fs.lines(name)), case[2], "lines " .. i)

	local f = fs.newFile(name)
	t.eq(f:open("r"), true)
	same(collect(f:lines()), case[2], "File:lines " .. i)
	-- The File stays the script's: open, at its end.
	t.eq(f:tell(), #case[1])
	t.eq(f:eof(), true)
	t.eq(f:close(), true)
end

local unopened = fs.newFile("case1.txt")
t.raises("File does not appear to be open.\n", unopened.lines, unopened)
t.raises("Expected file handle.", fs.newFile("case1.txt").lines, {})
t.raises("Could not open file folder.\n", fs.lines, "folder")
t.raises("Could not open file none.txt. Does not exist.", fs.lines, "none.txt")

-- Loops left early: collecting the iterator closes its file.
local function openDescriptors()
	local stat = io.open("/proc/self/stat")
	local pid = stat:read("*n")
	stat:close()
	local p = io.popen("ls /proc/" .. pid .. "/fd | wc -l")
	local n = p:read("*n")
	p:close()
	return n
end
collectgarbage("collect")
local before = openDescriptors()
for _ = 1, 200 do
	for line in fs.lines("case6.txt") do
		break
	end
end
collectgarbage("collect")
collectgarbage("collect")
-- A few descriptors may come and go with the engine's own threads (sound,
-- input); 200 files left open would not.
local after = openDescriptors()
t.ok(after <= before + 5, "open descriptors after 200 abandoned loops: " .. after .. ", before " .. before)

t.finish()
