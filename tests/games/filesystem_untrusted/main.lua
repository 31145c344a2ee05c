-- What the save folder holds may have been changed by anything: precompiled
-- code from there is refused, and FIFOs and files too large to read are no
-- files. Precompiled code of the game itself still loads.
local t = require("testlib")
local fs = jarn.filesystem
local work = os.getenv("JARN_TEST_WORK")

local intact = string.dump(function() return 42 end)
local middle = math.floor(#intact / 2)
local damaged = intact:sub(1, middle - 1) .. string.char((intact:byte(middle) + 1) % 256) .. intact:sub(middle + 1)

local own = assert(io.open(work .. "/game/compiled.lua", "wb"))
own:write(intact)
own:close()
t.eq(require("compiled"), 42, "the game's own precompiled module")
t.eq(fs.load("compiled.lua")(), 42)

local function refused(name)
	return "Could not load " .. name .. ": precompiled code is not loaded from the save folder."
end
-- compiled.lua written to the save folder hides the game's own.
for _, case in ipairs({ { "saved", intact }, { "damaged", damaged }, { "compiled", intact } }) do
	local module, bytes = case[1], case[2]
	local name = module .. ".lua"
	t.eq(fs.write(name, bytes), true)
	package.loaded[module] = nil
	t.raises(refused(name), require, module)
	t.raises(refused(name), fs.load, name)
	t.raises(refused(name), jarn.thread.newThread, module, name)
end
t.eq(fs.write("text.lua", "return 7"), true)
t.eq(require("text"), 7, "source code from the save folder")

for _, name in ipairs({ "pipe", "savedpipe" }) do
	t.eq(fs.exists(name), true, name)
	t.eq(fs.isFile(name), false, name)
	t.raises("Could not open file " .. name .. ".", fs.read, name)
	t.raises("Could not open file " .. name .. ".", fs.load, name)
	t.raises("Could not open file " .. name .. ".\n", fs.lines, name)
	t.eq(fs.newFile(name):open("r"), false, name)
end
for _, mode in ipairs({ 2, 3 }) do
	t.raises("Could not open file.", fs.write, "savedpipe", "x", nil, mode)
end
for _, mode in ipairs({ "w", "a" }) do
	t.eq(fs.newFile("savedpipe"):open(mode), false, mode)
end

if fs.exists("big.lua") then
	local tooLarge = "File big.lua is too large: 3221225472 bytes, more than the 2147483647 that can be read."
	local big = fs.newFile("big.lua")
	t.eq(fs.isFile("big.lua"), true)
	t.raises(tooLarge, fs.read, "big.lua")
	t.raises(tooLarge, fs.read, "big.lua", 10)
	t.raises(tooLarge, fs.load, "big.lua")
	t.raises(tooLarge, require, "big")
	t.raises(tooLarge, fs.lines, "big.lua")
	t.raises(tooLarge, big.getSize, big)
	t.raises(tooLarge, big.open, big, "r")
	t.raises(tooLarge, jarn.thread.newThread, "big", "big.lua")
	t.eq(big:tell(), -1, "left closed")
else
	print("no sparse file can be made here: the large-file checks are skipped")
end

t.finish()
