// Many threads at once: mailboxes, the registry and reference counts under
// contention. Also run in the ThreadSanitizer build.

#include "thread_harness.h"

using thread_test::ThreadTest;

// A slot holds one value, so the strict turn-taking is what keeps a send from replacing a number
// that has not been read: each side demands, which takes the value, before the other sends again.
// A worker that fails wakes the demand with nil, so eq reports it instead of the test hanging.
TEST_F(ThreadTest, StressPingPong) {
    check(R"lua(
        local t = jarn.thread.newThread("pong", code([[
            local me = jarn._curthread
            while true do
                local n = me:demand("ping")
                if n < 0 then return end
                me:send("pong", n + 1)
            end
        ]]))
        t:start()
        for i = 1, 300 do
            t:send("ping", i)
            eq(t:demand("pong"), i + 1)
        end
        t:send("ping", -1)
        t:wait()
        eq(t:peek("error"), nil)
    )lua");
}

// Each value gets a slot of its own, such as "fan2:17", because two sends to the same slot would
// leave only the later one. The main state demands them in a fixed order while they arrive in any
// order. Each worker adds up to 100 * 101 / 2 = 5050.
TEST_F(ThreadTest, StressFanIn) {
    check(R"lua(
        local workers = {}
        for w = 1, 4 do
            local t = jarn.thread.newThread("fan" .. w, code([[
                local me = jarn._curthread
                local name = me:getName()
                for i = 1, 100 do
                    -- every lookup goes through the shared registry
                    jarn.thread.getThread("main"):send(name .. ":" .. i, i)
                    jarn.thread.getThreads()
                end
            ]]))
            workers[w] = t
            t:start()
        end
        local total = 0
        for w = 1, 4 do
            for i = 1, 100 do
                total = total + main:demand("fan" .. w .. ":" .. i)
            end
        end
        eq(total, 4 * 5050)
        for w = 1, 4 do
            workers[w]:wait()
            eq(workers[w]:peek("error"), nil)
        end
    )lua");
}

// Waiting for "made" in every round paces the main state, so the relay has taken one probe before
// the next is sent. Nothing paces the sink: a probe may be replaced in its slot before it is
// taken, and must be released in that case too. "made here" is 9 bytes long.
TEST_F(ThreadTest, StressObjectsMadeInOneStateDroppedInAnother) {
    check(R"lua(
        -- "relay" hands every object on to "sink" and makes FileData of its
        -- own for the main state; "sink" drops what it gets.
        local sink = jarn.thread.newThread("sink", code([[
            local me = jarn._curthread
            while true do
                local v = me:demand("obj")
                if v == "done" then return end
                v = nil
                collectgarbage("step")
            end
        ]]))
        local relay = jarn.thread.newThread("relay", code([[
            require "jarn.filesystem"
            local me = jarn._curthread
            local sink = jarn.thread.getThread("sink")
            local main = jarn.thread.getThread("main")
            while true do
                local v = me:demand("obj")
                if v == "done" then break end
                sink:send("obj", v)
                main:send("made", jarn.filesystem.newFileData("made here", "x"))
            end
            sink:send("obj", "done")
        ]]))
        sink:start()
        relay:start()
        for i = 1, 200 do
            relay:send("obj", probe.new())
            local fd = main:demand("made")
            eq(fd:getSize(), 9)
            if i % 20 == 0 then collectgarbage() end
        end
        relay:send("obj", "done")
        relay:wait()
        sink:wait()
        eq(relay:peek("error"), nil)
        eq(sink:peek("error"), nil)
    )lua");
    // A separate chunk, because the locals of the first one are gone once it has returned and no
    // longer keep threads or probes alive.
    check("collectgarbage() collectgarbage() eq(probe.alive(), 0, 'probes left')");
}

// The worker swallows the stop error with pcall, so one raised error is not enough to end it. Odd
// rounds kill at once, perhaps before the code has run at all; even rounds give it a moment to
// reach its loop. Receiving "error" also empties that slot, without which the next round's demand
// would return straight away.
TEST_F(ThreadTest, StressStartAndKill) {
    check(R"lua(
        local t = jarn.thread.newThread("churn", code([[
            local me = jarn._curthread
            while true do
                me:send("tick", (me:peek("tick") or 0) + 1)
                pcall(me.demand, me, "never")
            end
        ]]))
        for i = 1, 20 do
            t:start()
            t:send("noise", i)
            if i % 2 == 0 then sleep(1) end
            t:kill()
            eq(t:receive("noise"), i)
            eq(t:receive("error"), "Thread killed.")
        end
    )lua");
}

// The main state and three controllers start, kill and wait for one thread with no order between
// them. Which call comes last is open, so the final error may be absent or "Thread killed.", but
// nothing else. The controllers themselves must end without an error.
TEST_F(ThreadTest, StressControlOfOneThreadFromMany) {
    check(R"lua(
        jarn.thread.newThread("target", code("for i = 1, 2000 do end"))
        local controllers = {}
        for c = 1, 3 do
            local t = jarn.thread.newThread("control" .. c, code([[
                local target = jarn.thread.getThread("target")
                for i = 1, 30 do
                    target:start()
                    if i % 3 == 0 then target:kill() else target:wait() end
                end
            ]]))
            controllers[c] = t
            t:start()
        end
        local target = jarn.thread.getThread("target")
        for i = 1, 30 do
            target:start()
            target:kill()
        end
        for c = 1, 3 do
            controllers[c]:wait()
            eq(controllers[c]:peek("error"), nil)
        end
        target:wait()
        local e = target:peek("error")
        assert(e == nil or e == "Thread killed.", e)
    )lua");
}
