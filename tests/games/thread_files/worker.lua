require "jarn.filesystem"
local me = jarn._curthread
me:send("out", me:demand("in") * 2)
local child = jarn.thread.newThread("child", "child.lua")
child:start()
child:wait()
me:send("child", child:receive("done"))
