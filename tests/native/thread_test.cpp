// Threads and their mailboxes, driven from a Lua state as a game would.

#include "thread_harness.h"

using thread_test::ThreadTest;

namespace {

// Echoes every "ping" back as "pong" until it receives "quit".
const char* const ECHO = R"lua(
    local echo = [[
        require "jarn.filesystem"
        local me = jarn._curthread
        while true do
            local v = me:demand("ping")
            if v == "quit" then return end
            me:send("pong", v)
        end
    ]]
    function start_echo(name)
        local t = jarn.thread.newThread(name, code(echo))
        t:start()
        return t, function(v) t:send("ping", v) return t:demand("pong") end
    end
)lua";

} // namespace

TEST_F(ThreadTest, ValuesCrossStatesAsTheyAreCarried) {
    // Run as a chunk of its own: start_echo is a global and so outlives it, while the source text
    // stays with the function as an upvalue.
    check(ECHO);
    // The type is checked beside the value, since "42" must come back a string and not a number.
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so passing through one
    // would give 16777216. The strings with zero bytes show that lengths are carried along. Each
    // value also goes through the main mailbox, so both paths convert alike.
    check(R"lua(
        local t, roundtrip = start_echo("values")
        local cases = {
            -- numbers travel as doubles, strings byte for byte
            {"42", "42"}, {"4x2", "4x2"}, {"0x10", "0x10"}, {"16777217", "16777217"}, {" 1 ", " 1 "},
            {true, true}, {false, false},
            {16777216, 16777216}, {16777217, 16777217}, {-16777217, -16777217}, {12068923114, 12068923114},
            {0.5, 0.5}, {0.1, 0.1}, {1e300, 1e300}, {-0.0, 0}, {math.huge, math.huge}, {2^53 + 2, 2^53 + 2},
            {"a\0b", "a\0b"}, {"\0", "\0"}, {"", ""}, {string.rep("\255\0", 1000), string.rep("\255\0", 1000)},
        }
        for i, c in ipairs(cases) do
            local got = roundtrip(c[1])
            eq(got, c[2], "case " .. i)
            eq(type(got), type(c[2]), "type of case " .. i)
            -- the same conversions within one state
            main:send("v", c[1])
            eq(main:receive("v"), c[2], "local case " .. i)
        end
        local fd = code("xyz")
        eq(roundtrip(fd:getPointer()), fd:getPointer(), "light userdata")
        t:send("ping", "quit")
        t:wait()
    )lua");
}

// The thread is not started: a mailbox works from the moment its Thread exists. io.stdout is a
// userdata, but not one of the runtime's objects, so being a userdata is not enough.
TEST_F(ThreadTest, RefusesWhatItCannotCarry) {
    // nil is tried outside the list because ipairs would stop at it, and once more as a missing
    // argument. The 1 sent first shows that the check comes before the slot is changed.
    check(R"lua(
        local t = jarn.thread.newThread("refuse", code(""))
        local msg = "Expected boolean, number, string or userdata"
        t:send("slot", 1)
        for _, v in ipairs({ {}, print, coroutine.create(function() end), io.stdout }) do
            raises(msg, t.send, t, "slot", v)
        end
        raises(msg, t.send, t, "slot", nil)
        raises(msg, t.send, t, "slot")
        eq(t:peek("slot"), 1, "a refused value leaves the slot as it was")
    )lua");
}

// send replaces, peek leaves the value in place, receive takes it or gives nil at once, and demand
// takes it or waits. All of this runs in a single state, so a demand that should return but waits
// would hang the test.
TEST_F(ThreadTest, SlotsReplaceTakeAndPeek) {
    // Asking for "absent" does not use up the error: the demand of "error" right after it still
    // gets "mine".
    check(R"lua(
        local t = jarn.thread.newThread("slots", code(""))
        t:send("a", 1)
        t:send("a", 2)
        eq(t:peek("a"), 2) eq(t:peek("a"), 2)
        eq(t:receive("a"), 2) eq(t:receive("a"), nil)
        t:send("k\0ignored", "v")
        eq(t:receive("k"), "v", "slot names are cut at a zero byte")
        eq(t:peek("never"), nil)
        -- a demand of an absent slot gives nil once "error" holds a value
        t:send("x", 7)
        eq(t:demand("x"), 7)
        t:send("error", "mine")
        eq(t:demand("absent"), nil)
        eq(t:demand("error"), "mine")
    )lua");
}

// What crosses is the object itself, not a copy, so a bump through one proxy shows in the others.
// The count goes from 1 to 2 through the second proxy and to 3 after the trip through the other
// thread.
TEST_F(ThreadTest, ObjectsAreSharedBetweenStates) {
    check(ECHO);
    check(R"lua(
        local t, roundtrip = start_echo("objects")
        local p = probe.new()
        p:bump()
        -- in this state a new proxy of the same object, with its type
        main:send("p", p)
        local same = main:receive("p")
        assert(same ~= p, "a new proxy")
        eq(same:get(), 1) same:bump() eq(p:get(), 2)
        eq(same:type(), "Image") eq(same:typeOf("Drawable"), true)
        -- through a state that has no "Image" type it comes back an Image:
        -- the type travels in its bits
        local r = roundtrip(p)
        eq(getmetatable(r), debug.getregistry()["Image"])
        eq(r:type(), "Image") eq(r:get(), 2) p:bump() eq(r:get(), 3)
        -- a type both states know keeps its name
        local fd = code("12345")
        local back = roundtrip(fd)
        eq(back:getSize(), 5) eq(back:typeOf("Data"), true)
        eq(back:getPointer(), fd:getPointer())
        -- a module proxy arrives named after its bits, as no type this
        -- state registered
        local m = roundtrip(jarn._modules["thread"])
        eq(getmetatable(m), debug.getregistry()["Module"])
        eq(getmetatable(roundtrip(jarn._modules["filesystem"])), debug.getregistry()["filesystem"])
        t:send("ping", "quit")
        t:wait()
        -- a Thread that goes releases what its mailbox still holds
        jarn.thread.newThread("holder", code("")):send("kept", probe.new())
    )lua");
    // The "holder" thread was neither started nor kept in a variable, so its probe can go only if
    // collecting the proxy frees the Thread and, with it, the mailbox.
    check("collectgarbage() collectgarbage() eq(probe.alive(), 0, 'probes left')");
}

// The thread waits for "quit" while the count is read. That way the release has to come from
// collecting the proxy, and not from the thread's state being closed.
TEST_F(ThreadTest, AProxyOfAnUnregisteredTypeReleasesItsObject) {
    // The thread's state has never registered "Image".
    check(R"lua(
        local t = jarn.thread.newThread("drop", code([[
            local me = jarn._curthread
            local p = me:demand("obj")
            p = nil
            collectgarbage() collectgarbage()
            me:send("dropped", true)
            me:demand("quit")
        ]]))
        t:start()
        t:send("obj", probe.new())
        dropper = t
    )lua");
    // The main state held a proxy of the same probe, so it collects too before the count can reach
    // 0. It does so in a second chunk, with the thread handed over in the global dropper.
    check(R"lua(
        local t = dropper
        collectgarbage() collectgarbage()
        eq(t:demand("dropped"), true)
        eq(probe.alive(), 0, "released while the thread still runs")
        t:send("quit", 1)
        t:wait()
    )lua");
}

// Whatever a thread's code raises ends up as a string in its "error" slot: a number as its digits,
// a table as a line that names its type. Code that ends normally leaves the slot empty, and its
// return values are dropped.
TEST_F(ThreadTest, ErrorsLandInTheErrorSlot) {
    // Each row is the code and a pattern for its error, or nil for none. The chunk is named after
    // its own source, hence the code inside the brackets. Code is read only up to a zero byte, so
    // the error call behind it does not run. Text that begins like a precompiled chunk is refused.
    check(R"lua(
        local cases = {
            {"error('x')", '^%[string "error%(\'x\'%)"%]:1: x$'},
            {"this is not lua", '^%[string "this is not lua"%]:1: '},
            {"error({})", "^%(error object is a table value%)$"},
            {"error(42, 0)", "^42$"},
            {"return 1, 2", nil},
            {"local a = 1\0 error('after the zero byte')", nil},
            {"\27Lua", 'precompiled chunk'},
        }
        for i, c in ipairs(cases) do
            local t = jarn.thread.newThread("err" .. i, code(c[1]))
            t:start()
            t:wait()
            local e = t:receive("error")
            if c[2] then
                assert(type(e) == "string" and e:find(c[2]), "case " .. i .. ": " .. tostring(e))
            else
                eq(e, nil, "case " .. i)
            end
        end
        -- an error wakes a demand of a name that never comes
        local t = jarn.thread.newThread("late", code("jarn._curthread:demand('go') error('late')"))
        t:start()
        t:send("go", 1)
        eq(t:demand("never"), nil)
        assert(t:peek("error"):find("late$"))
        t:wait()
    )lua");
}

// Waiting for a thread that was not started returns at once. The second start is ignored even if
// the first run is already over: only a wait makes the thread ready to run again, so n is 1 here
// and not 2.
TEST_F(ThreadTest, StartRunsOnceUntilWaited) {
    // The last line checks that start, kill and wait on "main" return and leave the running state
    // alone.
    check(R"lua(
        local t = jarn.thread.newThread("count", code([[
            local me = jarn._curthread
            me:send("n", (me:peek("n") or 0) + 1)
        ]]))
        t:wait()
        t:start() t:start()
        t:wait() t:wait()
        eq(t:peek("n"), 1)
        t:start() t:wait()
        eq(t:peek("n"), 2, "a restart sees the mailbox as it was left")
        main:start() main:kill() main:wait()
    )lua");
}

// Inside the thread, jarn._curthread and getThread() without a name both lead to the thread
// itself, while the list of names is the same in either state. The lists are sorted before they
// are compared because pairs gives no fixed order.
TEST_F(ThreadTest, EachStateSeesItsOwnThreadAndTheSameRegistry) {
    // Each lookup makes a new proxy, so two proxies of one thread are not equal. They still share
    // the mailbox, as m1 and m2 show, so threads should be compared by name.
    check(R"lua(
        local t = jarn.thread.newThread("who", code([[
            require "jarn.thread"
            local me = jarn._curthread
            local names = {}
            for k in pairs(jarn.thread.getThreads()) do names[#names + 1] = k end
            table.sort(names)
            local a, b = jarn.thread.getThread("who"), jarn.thread.getThread("who")
            me:send("r", table.concat({me:getName(), jarn.thread.getThread():getName(),
                tostring(a ~= b), tostring(jarn._version), table.concat(names, ",")}, "|"))
        ]]))
        t:start()
        local names = {}
        for k, v in pairs(jarn.thread.getThreads()) do
            eq(v:getName(), k)
            names[#names + 1] = k
        end
        table.sort(names)
        local all = table.concat(names, ",")
        assert(all:find("main") and all:find("who"), all)
        eq(t:demand("r"), "who|who|true|70|" .. all)
        t:wait()
        eq(jarn.thread.getThread("nobody"), nil)
        local m1, m2 = jarn.thread.getThread("main"), jarn.thread.getThread("main")
        assert(m1 ~= m2)
        m1:send("shared", 3)
        eq(m2:receive("shared"), 3)
    )lua");
}

// A name stays taken as long as its Thread exists, started or not. Arguments fail in two steps
// with different messages: a value that is no userdata at all, and a userdata of the wrong type.
TEST_F(ThreadTest, NamesAndArguments) {
    // The running "alive" thread has no proxy left in this state, yet a lookup still finds it. It
    // lets go of its Thread some time after sending its last value, so the name is tried again
    // until it is free instead of once.
    check(R"lua(
        local taken = "A thread with that name already exists."
        raises(taken, jarn.thread.newThread, "main", code(""))
        local t = jarn.thread.newThread("name", code(""))
        raises(taken, jarn.thread.newThread, "name", code(""))
        raises("Incorrect parameter type: expected userdata.", jarn.thread.newThread, "x", {})
        raises("Incorrect parameter type: expected Data", jarn.thread.newThread, "x", probe.new())
        raises("Incorrect parameter type: expected userdata.", t.getName, 1)
        raises("Incorrect parameter type: expected Thread", t.getName, probe.new())
        eq(t:getName(), "name")
        -- a name is free again once its Thread is gone
        t:start() t:wait() t = nil
        collectgarbage() collectgarbage()
        assert(jarn.thread.newThread("name", code("")))
        -- a started thread keeps its Thread alive until its code ends
        jarn.thread.newThread("alive", code([[
            jarn.thread.getThread("main"):send("alive", jarn._curthread:demand("go"))
        ]])):start()
        collectgarbage() collectgarbage()
        jarn.thread.getThread("alive"):send("go", 5)
        eq(main:demand("alive"), 5)
        collectgarbage() collectgarbage()
        until_true(function()
            collectgarbage() collectgarbage()
            return pcall(jarn.thread.newThread, "alive", code(""))
        end)
    )lua");
}

// The list covers plain loops, loops that catch the stop error with pcall or xpcall, loops inside
// coroutines, and calls that block in a demand or a sleep. An error raised once would be caught
// and the loop would go on, so the stop has to keep coming back until the code has ended.
TEST_F(ThreadTest, KillStopsSpinningAndBlockedThreads) {
    // The pause lets the code reach its loop or its blocking call; after the restart there is
    // none, so that kill may arrive before the code has begun. Sending and receiving in between
    // shows that the killed thread did not leave its mailbox locked. Taking the first error makes
    // sure that the second one comes from the second run, and the extra kill must not disturb it.
    check(R"lua(
        local codes = {
            "while true do end",
            "while true do pcall(function() while true do end end) end",
            "while true do pcall(error, 'x') end",
            "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
            "while true do xpcall(function() while true do end end, debug.traceback) end",
            "jarn._curthread:demand('never')",
            "while true do pcall(jarn._curthread.demand, jarn._curthread, 'never') end",
            "jarn.thread.getThread('main'):demand('never')",
            "require 'jarn.timer' while true do jarn.timer.sleep(100000) end",
        }
        for i, c in ipairs(codes) do
            local t = jarn.thread.newThread("kill" .. i, code(c))
            t:start()
            sleep(20)
            t:kill()
            eq(t:receive("error"), "Thread killed.", "case " .. i)
            -- the mailbox is free and the thread can run again
            t:send("never", 1)
            eq(t:receive("never"), 1)
            t:start()
            t:kill()
            t:kill()
            t:wait()
            eq(t:receive("error"), "Thread killed.", "case " .. i .. " after a restart")
        end
    )lua");
}

// The "blocked" thread does not end by itself, so only the kill can get the waiter out of its
// wait. An empty "after" slot shows that the wait was broken off and did not simply return. The
// last kill ends the blocked thread, which would otherwise wait on.
TEST_F(ThreadTest, KillReachesAThreadWaitingForAnother) {
    check(R"lua(
        local blocked = jarn.thread.newThread("blocked", code("jarn._curthread:demand('never')"))
        blocked:start()
        local waiter = jarn.thread.newThread("waiter", code([[
            jarn.thread.getThread("blocked"):wait()
            jarn._curthread:send("after", true)
        ]]))
        waiter:start()
        sleep(20)
        waiter:kill()
        eq(waiter:peek("after"), nil)
        eq(waiter:peek("error"), "Thread killed.")
        blocked:kill()
    )lua");
}

// A thread that waited for its own end would wait forever, so wait returns at once and the code
// goes on. A kill of itself ends the code even through pcall, which is why "after kill" is not
// sent.
TEST_F(ThreadTest, AThreadThatKillsOrWaitsForItselfReturns) {
    check(R"lua(
        local t = jarn.thread.newThread("self", code([[
            local me = jarn._curthread
            me:wait()
            me:send("waited", true)
            pcall(me.kill, me)
            me:send("after kill", true)
        ]]))
        t:start()
        t:wait()
        eq(t:peek("waited"), true)
        eq(t:peek("after kill"), nil)
        eq(t:peek("error"), "Thread killed.")
    )lua");
}

// The first field of a row says whether the code can be stopped at all. The probe tells whether it
// was: the thread's state keeps a proxy of it in held, so the count reaches 0 only when that state
// closes. It is polled, because kill may return before that. The accept row gets no connection and
// is therefore checked only for the return of kill and the woken demand.
TEST_F(ThreadTest, KillReturnsWhateverTheCodeDoes) {
    // Code that takes the stop hook away or runs a message handler with
    // hooks off still stops: its state closes and lets its probe go. Code in
    // a call that never returns does not, but kill returns all the same. A
    // demand waiting on the thread wakes either way.
    check(R"lua(
        local ready = "local held = jarn._curthread:demand('probe') jarn._curthread:send('ready', true) "
        local codes = {
            { true, ready .. "debug.sethook() while true do end" },
            { true, ready .. "debug.sethook(function() end, '', 0) while true do end" },
            { true, ready .. "debug.sethook(function() end, 'c', 1e9) while true do end" },
            { true, ready .. "coroutine.wrap(function() debug.sethook() while true do end end)()" },
            { true, ready .. "local co = coroutine.create(function() while true do end end) debug.sethook(co) coroutine.resume(co)" },
            { true, ready .. "local co co = coroutine.create(function() debug.sethook(co) while true do end end) coroutine.resume(co)" },
            { true, ready .. "xpcall(error, function() while true do end end)" },
            { true, ready .. "while true do xpcall(function() debug.sethook() while true do end end, function() while true do end end) end" },
            { false, "local socket = require 'socket' local s = assert(socket.bind('127.0.0.1', 0)) " .. ready .. "s:accept()" },
        }
        for i, c in ipairs(codes) do
            local name = "stubborn" .. i
            local t = jarn.thread.newThread(name, code(c[2]))
            local watcher = jarn.thread.newThread("watcher" .. i, code([[
                jarn._curthread:send("woke", jarn.thread.getThread("]] .. name .. [["):demand("never") == nil)
            ]]))
            t:start()
            watcher:start()
            t:send("probe", probe.new())
            eq(t:demand("ready"), true, "case " .. i .. " started: " .. tostring(t:peek("error")))
            sleep(20)
            t:kill()
            eq(t:peek("error"), "Thread killed.", "case " .. i)
            eq(watcher:demand("woke"), true, "case " .. i .. ": the demand woke")
            watcher:wait()
            if c[1] then
                until_true(function() collectgarbage() return probe.alive() == 0 end)
            end
        end
    )lua");
}

// The record holds what a script can see of hooks: how often a count hook fires, the order of
// call, line and return events, and what gethook answers with a hook set, cleared, or set on
// another coroutine. A stop check that leaked into any of these would change the text.
TEST_F(ThreadTest, HooksInAThreadBehaveAsLuasOwn) {
    // The same code in this state, whose hooks are Lua's own, and in a
    // thread, whose hooks run beside the stop check, gives the same record.
    const char* record = R"lua(
        local out = {}
        local function f(x) return x + 1 end
        local function note(e, line) out[#out + 1] = e .. ":" .. tostring(line) end
        for _, count in ipairs({ 100, 1001, 7919 }) do
            local n = 0
            debug.sethook(function(e) n = n + 1 end, "", count)
            for i = 1, 20000 do end
            debug.sethook()
            out[#out + 1] = "count " .. count .. ": " .. n
        end
        local hook = function(e, line) note(e, line) end
        debug.sethook(hook, "crl")
        f(1)
        debug.sethook()
        local h, mask, count = debug.gethook()
        out[#out + 1] = tostring(h) .. " " .. mask .. " " .. count
        debug.sethook(hook, "lr", 5)
        h, mask, count = debug.gethook()
        out[#out + 1] = tostring(h == hook) .. " " .. mask .. " " .. count
        debug.sethook()
        local co = coroutine.create(function() coroutine.yield() f(2) end)
        coroutine.resume(co)
        debug.sethook(co, hook, "c")
        out[#out + 1] = tostring(select(1, debug.gethook(co)) == hook) .. " " .. tostring(debug.gethook())
        coroutine.resume(co)
        return table.concat(out, "\n")
    )lua";
    // Passed as a global string, so both sides compile the very same text with the same chunk name
    // and line numbers.
    lua_pushstring(L, record);
    lua_setglobal(L, "record");
    // The parentheses around the call cut its results to one value for send. If the thread fails,
    // the demand gives nil and the message shows the thread's own error.
    check(R"lua(
        local here = assert(loadstring(record))()
        local t = jarn.thread.newThread("hooks", code(
            "jarn._curthread:send('record', (assert(loadstring(jarn._curthread:demand('code')))()))"))
        t:start()
        t:send("code", record)
        local there = t:demand("record")
        eq(there, here, "the record: " .. tostring(t:peek("error")))
        t:wait()
    )lua");
}

// While os.execute runs, no Lua code does, so the stop check has no chance to act and kill returns
// with the thread still going. Once the command is over, the loop behind it gives the check its
// chance, and the state closes.
TEST_F(ThreadTest, AThreadKillLeftRunningReleasesItsStateWhenItReturns) {
    // The collection in this state drops its own proxy first, so the count of 1 can only come from
    // the sleeping thread. The command takes 3 seconds and until_true polls for about 5, so a
    // longer sleep here would need a longer poll.
    check(R"lua(
        local t = jarn.thread.newThread("sleeper", code([[
            local held = jarn._curthread:demand("probe")
            jarn._curthread:send("ready", true)
            os.execute("sleep 3")
            while true do end
        ]]))
        t:start()
        t:send("probe", probe.new())
        eq(t:demand("ready"), true)
        t:kill()
        eq(t:peek("error"), "Thread killed.")
        t:wait() -- a killed thread has nothing left to wait for
        collectgarbage()
        eq(probe.alive(), 1, "the sleeping state still holds its probe")
        until_true(function() collectgarbage() return probe.alive() == 0 end)
    )lua");
}
