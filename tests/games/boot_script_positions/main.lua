-- An error raised inside the engine's own scripts (graphics.lua, audio.lua)
-- names the game's line that made the call; the message text stays.
local t = require("testlib")
local g, a = jarn.graphics, jarn.audio

local cases = {
	{ function() g.newFont("nope.ttf") end, "Could not open file nope.ttf. Does not exist." },
	{ function() g.setFont("nope.ttf") end, "Could not open file nope.ttf. Does not exist." },
	{ function() g.print(nil) end, "bad argument #1 to 'print1' (string expected, got nil)" },
	{ function() g.printf(nil, 0, 0, 100) end, "bad argument #1 to 'printf1' (string expected, got nil)" },
	{ function() a.newSource("nope.ogg") end, "Could not open file nope.ogg. Does not exist." },
	{ function() a.newSource(5) end, "No matching overload" },
}
for i, c in ipairs(cases) do
	local line = debug.getinfo(c[1], "S").linedefined
	local ok, err = pcall(c[1])
	t.eq(ok, false, "case " .. i .. " fails")
	t.eq(err, '[string "main.lua"]:' .. line .. ": " .. c[2], "case " .. i)
end

-- Once print has worked, the native function answers for it directly.
g.print("text", 0, 0)
local line = debug.getinfo(1, "l").currentline + 1
local ok, err = pcall(function() g.print(nil) end)
t.eq(err, '[string "main.lua"]:' .. line .. ": bad argument #1 to 'print' (string expected, got nil)")
t.finish()
