-- Threads set and read the caption, move and show the mouse, and pump
-- events while the main state sets one screen mode after another and reads
-- the caption: every call into SDL's video state waits for the others.
local t = require("testlib")
local g = jarn.graphics
g.setCaption("caption 0 ")

-- Thread names and the group of calls each makes.
local groups = { captions = "caption", titles = "caption", mouse = "mouse", input = "input" }
local workers = {}
for name, group in pairs(groups) do
	local w = jarn.thread.newThread(name, "worker.lua")
	w:start()
	w:send("group", group)
	workers[name] = w
end
local function calls(name) return workers[name]:peek("count") or 0 end
local function fewest()
	local least = math.huge
	for name in pairs(workers) do least = math.min(least, calls(name)) end
	return least
end

local modes = 0
while modes < 20000 and (modes < 300 or fewest() < 300) do
	t.ok(g.setMode(modes % 2 == 0 and 320 or 200, 240), "a mode is set")
	local c = g.getCaption()
	t.ok(c:find("^caption %d+ "), c)
	modes = modes + 1
end

for name, w in pairs(workers) do
	w:send("stop", true)
	w:wait()
	t.eq(w:peek("error"), nil, name .. " failed")
	t.ok(calls(name) > 0, name .. " made no call")
end
t.finish()
