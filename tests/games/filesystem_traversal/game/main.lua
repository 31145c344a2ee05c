-- No script-given name reaches outside the game and the save folder.
local t = require("testlib")
local fs = jarn.filesystem

local names = {
	"../escape1.txt", "a/../../escape2.txt", "../../escape3.txt", "..", "../",
	"./escape4.txt", "x/./escape5.txt", "..\\escape6.txt", "c:/escape7.txt",
	"outside/escape8.txt", "outside/victim.txt", "../victim.txt", "../../victim.txt",
	"../../../victim.txt",
}
for _, name in ipairs(names) do
	pcall(fs.write, name, "escaped")
	pcall(fs.write, name, "escaped", nil, 3)
	pcall(fs.mkdir, name .. "dir")
	pcall(fs.remove, name)
	local ok, contents = pcall(fs.read, name)
	t.ok(not ok or contents ~= "secret", "read " .. name)
	t.eq(fs.exists(name), false, "exists " .. name)
	t.eq(pcall(fs.lines, name), false, "lines " .. name)
	t.eq(pcall(fs.load, name), false, "load " .. name)
	local f = fs.newFile(name)
	local ok, opened = pcall(f.open, f, "w")
	t.ok(not (ok and opened), "File:open " .. name)
end
t.eq(#fs.enumerate(".."), 0)
t.eq(#fs.enumerate("outside"), 0)

-- A leading slash names the root of the search path, not of the machine.
t.eq(fs.write("/jarn_escape_abs.txt", "inside"), true)
t.eq(fs.read("jarn_escape_abs.txt"), "inside")
t.eq(pcall(fs.read, "/work/victim.txt"), false)
t.eq(select(2, pcall(require, "..victim")) ~= nil, true)

t.finish()
