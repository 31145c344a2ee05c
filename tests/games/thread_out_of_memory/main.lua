-- Memory that runs short on a thread's behalf fails that thread or that
-- call alone: a thread's run ends with "not enough memory" in its "error"
-- slot, a send raises "Out of memory.", and the game runs on.
local t = require("testlib")

local function new_thread(name, code)
	return jarn.thread.newThread(name, jarn.filesystem.newFileData(code, name .. ".lua"))
end

-- Under a sanitizer only single allocations beyond a size fail: the run
-- says so, and only the rows that need large allocations run.
local largeOnly = os.getenv("JARN_TEST_LARGE_ALLOCATIONS_FAIL") ~= nil

-- Each fills all the memory there is, by small allocations or by large ones.
local hogs = {
	{ "strings", 'local t, i = {}, 0 while true do i = i + 1; t[i] = "k" .. i end' },
	{ "keys", 'local t, i = {}, 0 while true do i = i + 1; t["key" .. i] = i end' },
	{ "array", 'local t, i = {}, 0 while true do i = i + 1; t[i] = i end', large = true },
	{ "doubling", 'local t, s = {}, "x" while true do s = s .. s; t[#t + 1] = s end', large = true },
}
for _, hog in ipairs(hogs) do
	local name = hog[1]
	if hog.large or not largeOnly then
		local th = new_thread(name, hog[2])
		th:start()
		t.eq(th:demand("never"), nil, name .. ": a demand wakes")
		th:wait()
		t.eq(th:receive("error"), "not enough memory", name)
	end
end

if largeOnly then
	t.finish()
	return
end

-- A send whose copy does not fit: a thread holds all the memory there is
-- until it is told to let go.
local huge = string.rep("x", 32 * 1024 * 1024)
local holder = new_thread("holder", [[
	local me, t, i = jarn._curthread, {}, 0
	pcall(function() while true do i = i + 1; t[i] = "k" .. i end end)
	me:send("full", true)
	me:demand("done")
]])
holder:send("value", "small")
holder:start()
t.eq(holder:demand("full"), true, "the holder filled the memory")
t.raises("Out of memory.", holder.send, holder, "value", huge)
holder:send("done", true)
holder:wait()
t.eq(holder:peek("error"), nil, "the holder ended well")
t.eq(holder:receive("value"), "small", "a failed send leaves the slot as it was")
holder:send("value", "again")
t.eq(holder:receive("value"), "again", "sends work on")

t.finish()
