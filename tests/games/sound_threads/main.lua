-- Two threads decode tracker modules at different rates at once, with no
-- mixer open: every decode gives exactly the values it gives alone, at the
-- rate it asked for.
local t = require("testlib")
local d = require("decodes")
t.eq(jarn.audio, nil, "no audio module")

local alone = {}
for i, c in ipairs(d.cases) do
	alone[i] = d.digest(c)
end
-- At 8000 Hz the sound is a fifth as long as at 44100 Hz.
local size = function(i) return tonumber(alone[i]:match("^%d+")) end
t.near(size(3) / size(2), 8000 / 44100, 0.02, "rates kept apart")

local worker = jarn.thread.newThread("worker", "worker.lua")
worker:start()
for i = 1, #d.cases do worker:send("alone" .. i, alone[i]) end
for round = 1, 4 do
	for i, c in ipairs(d.cases) do
		t.eq(d.digest(c), alone[i], "main thread, round " .. round .. ", case " .. i)
	end
end
worker:wait()
t.eq(worker:peek("error"), nil, "worker error")
t.eq(worker:peek("differences"), 0, "the worker's decodes")
t.finish()
