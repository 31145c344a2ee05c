-- The save identity is the game folder's own name however the path spells it.
local t = require("testlib")
local expected = os.getenv("EXPECT_IDENTITY")
if expected == "" then
	t.eq(jarn.filesystem.getSaveDirectory(), "")
else
	t.eq(jarn.filesystem.getSaveDirectory(), os.getenv("HOME") .. "/.jarn/" .. expected)
end
t.ok(jarn.filesystem.exists("sub"), "the game folder is mounted")
t.finish()
