-- A call with several bad arguments names the first of them, as Lua's own
-- functions do, whichever compiler built the program.
local t = require("testlib")
local kb, g = jarn.keyboard, jarn.graphics

local function bad(n, got)
	return "bad argument #" .. n .. " to '?' (number expected, got " .. got .. ")"
end

-- Each row: the function, its arguments, the error.
local cases = {
	{kb.setKeyRepeat, {n = 2, "a", "b"}, bad(1, "string")},
	{kb.setKeyRepeat, {n = 2, 10, "b"}, bad(2, "string")},
	{g.setBackgroundColor, {n = 3, "r", "g", "b"}, bad(1, "string")},
	{g.setBackgroundColor, {n = 3, 1, "g", {}}, bad(2, "string")},
	{g.setBackgroundColor, {n = 3, 1, 2, "b"}, bad(3, "string")},
	{g.setBackgroundColor, {n = 1, {"r", "g"}}, bad(1, "string")},
	{g.setColor, {n = 4, "r", "g", "b", "a"}, bad(1, "string")},
	{g.setColor, {n = 4, 1, 2, 3, "a"}, bad(4, "string")},
}
for i, c in ipairs(cases) do
	local ok, err = pcall(c[1], unpack(c[2], 1, c[2].n))
	t.eq(not ok and err, c[3], "row " .. i)
end
t.finish()
