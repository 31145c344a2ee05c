local t = require("testlib")
local tm = jarn.timer

t.eq(type(tm.getTime()), "number", "getTime")
t.ok(tm.getTime() >= 0, "getTime")
local now = os.time()
local midnight = now % 86400
local micro = tm.getMicroTime()
if midnight > 2 and midnight < 86398 then
	t.near(micro, midnight, 2, "seconds since midnight")
end

tm.step()
local before = tm.getTime()
tm.sleep(20)
tm.step()
local dt = tm.getDelta()
t.ok(dt >= 0.0199 and dt < 5, "delta across a 20 ms sleep: " .. dt)
t.ok(tm.getTime() - before >= 0.019, "time across a 20 ms sleep")
tm.sleep(0)
tm.sleep(-5)
t.eq(type(tm.getFPS()), "number", "getFPS")
t.raises("bad argument #1 to '?' (number expected, got no value)", tm.sleep)
t.finish()
