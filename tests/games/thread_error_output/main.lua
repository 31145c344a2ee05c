-- A thread whose run ends in an error says so on standard error as well
-- as in its "error" slot (the run fragment compares standard error); a
-- thread that ends well, or is killed, prints nothing.
local t = require("testlib")
local function code(text) return jarn.filesystem.newFileData(text, "code.lua") end

local failing = jarn.thread.newThread("worker", code('error("bad thing")'))
failing:start()
failing:wait()
t.eq(failing:receive("error"), '[string "error("bad thing")"]:1: bad thing')

local broken = jarn.thread.newThread("broken", code("this is not lua"))
broken:start()
broken:wait()
t.ok(broken:peek("error"), "a compile error is an error of the run")

local fine = jarn.thread.newThread("fine", code("local x = 1"))
fine:start()
fine:wait()

local endless = jarn.thread.newThread("endless", code("while true do end"))
endless:start()
endless:kill()
t.finish()
