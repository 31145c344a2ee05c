-- Threads set and read the caption, move and show the mouse, and pump
-- events while the main state sets one screen mode after another and reads
-- the caption: every call into SDL's video state waits for the others.
local t = require("testlib")
local g = jarn.graphics
g.setCaption("caption 0 ")

local workers = {}
for _, group in ipairs({ "caption", "mouse", "input" }) do
	local w = jarn.thread.newThread(group, "worker.lua")
	w:start()
	w:send("group", group)
	workers[group] = w
end
local function calls(group) return workers[group]:peek("count") or 0 end

local modes = 0
while modes < 20000 and (modes < 300 or calls("caption") < 300 or calls("mouse") < 300 or calls("input") < 300) do
	t.ok(g.setMode(modes % 2 == 0 and 320 or 200, 240), "a mode is set")
	local c = g.getCaption()
	t.ok(c:find("^caption %d+ "), c)
	modes = modes + 1
end

for group, w in pairs(workers) do
	w:send("stop", true)
	w:wait()
	t.eq(w:peek("error"), nil, group .. " failed")
	t.ok(calls(group) > 0, group .. " made no call")
end
t.finish()
