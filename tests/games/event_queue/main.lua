-- Pushed events come back from poll with their values; the mouse button
-- goes in before x and y and comes out after them.
local t = require("testlib")
local ev = jarn.event

local pushed = {
	{{"kp", "a", 97}, {"kp", "a", 97}},
	{{"kp", "return"}, {"kp", "return", 0}},
	{{"kp", " ", 65536 + 32}, {"kp", " ", 32}},
	{{"kr", "escape"}, {"kr", "escape"}},
	{{"mp", "l", 10, 20}, {"mp", 10, 20, "l"}},
	{{"mr", "wd", -1, 70000}, {"mr", 65535, 4464, "wd"}},
	{{"mp", "wu", 1.9, 2}, {"mp", 1, 2, "wu"}},
	{{"jp", 0, 300}, {"jp", 0, 44}},
	{{"jr", 3, 4}, {"jr", 3, 4}},
	{{"f", true}, {"f", true}},
	{{"f"}, {"f", false}},
	{{"f", 0}, {"f", true}},
	{{"q"}, {"q"}},
}
for i, row in ipairs(pushed) do
	t.eq(ev.push(unpack(row[1])), true, "push " .. i)
end
local i = 0
for e, a, b, c in ev.poll() do
	i = i + 1
	local want = pushed[i] and pushed[i][2] or {}
	local got = {e, a, b, c}
	for j = 1, 4 do t.eq(got[j], want[j], "event " .. i .. " value " .. j) end
end
t.eq(i, #pushed, "events polled")

-- The iterator keeps no state: after the end it polls again.
local it = ev.poll()
t.eq(select("#", it()), 0, "empty queue")
ev.push("q")
t.eq(it(), "q", "polled again")

-- Names that are not in the maps queue nothing.
t.eq(ev.push("kp", "nokey"), false, "unknown key")
t.eq(ev.push("kr", ""), false, "empty key")
t.eq(ev.push("mp", "x3", 1, 2), false, "unknown button")
t.eq(ev.push("zz"), false, "unknown type")
t.eq(select("#", ev.poll()()), 0, "nothing queued")
t.raises("bad argument #4 to '?' (number expected, got no value)", ev.push, "mp", "l", 1)
t.raises("bad argument #2 to '?' (string expected, got no value)", ev.push, "kp")
t.raises("bad argument #1 to '?' (string expected, got no value)", ev.push)

-- Pointer motion never reaches scripts: warping the mouse queues some.
jarn.mouse.setPosition(5, 6)
ev.push("kr", "z")
local e, k = ev.poll()()
t.eq(e, "kr", "motion dropped")
t.eq(k, "z", "key after motion")
jarn.mouse.setPosition(7, 8)
t.eq(select("#", ev.wait()), 0, "wait on motion")
ev.push("jr", 1, 2)
local e2, j, b = ev.wait()
t.eq(e2, "jr", "wait")
t.eq(j, 1, "wait joystick")
t.eq(b, 2, "wait button")
ev.pump()
t.finish()
