-- Threads started from files of the game, as a game does it.
local t = require("testlib")
local th = jarn.thread

t.eq(jarn._curthread:getName(), "main")
t.eq(th.getThread(), jarn._curthread)
local names = {}
for name in pairs(th.getThreads()) do names[#names + 1] = name end
t.eq(table.concat(names, ","), "main")

-- A file name is read through the filesystem module; so is a File.
local worker = th.newThread("worker", "worker.lua")
t.eq(worker:type(), "Thread")
t.eq(worker:typeOf("Object"), true)
worker:start()
worker:send("in", 20)
t.eq(worker:demand("out"), 40)
-- the worker starts a thread of its own from a file
t.eq(worker:demand("child"), "child ran")
worker:wait()
t.eq(worker:peek("error"), nil)

local bad = th.newThread("bad", jarn.filesystem.newFile("bad.lua"))
bad:start()
t.eq(bad:demand("never"), nil)
t.eq(bad:receive("error"), '[string "-- Fails on line 2..."]:2: failed on purpose')
bad:wait()

t.raises("Could not open file missing.lua. Does not exist.", th.newThread, "missing", "missing.lua")
t.raises("A thread with that name already exists.", th.newThread, "worker", "worker.lua")

-- Without jarn.filesystem a thread cannot name a file.
local plain = th.newThread("plain", jarn.filesystem.newFileData([[
    local ok, e = pcall(jarn.thread.newThread, "x", "worker.lua")
    jarn._curthread:send("e", e)
]], "plain.lua"))
plain:start()
t.eq(plain:demand("e"), "Could not find jarn.filesystem!")
plain:wait()

t.finish()
