#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "input_harness.h"
#include "scripts.h"

// The start-up script's main loop, run in-process with a stand-in file
// layer that "mounts" one game whose conf.lua and main.lua are preloaded,
// and stand-in graphics and audio tables that only log.

namespace {

const char* const FAKE_GAME = R"lua(
    arg = {[-2] = "/opt/jarn", [-1] = "embedded boot.lua", [1] = "game"}
    package.loaded["jarn.filesystem"] = true
    jarn.filesystem = {
        init = function() end,
        setSource = function(p) if p ~= "/work/game" then error("cannot mount " .. p) end end,
        getWorkingDirectory = function() return "/work" end,
        setIdentity = function() end,
        exists = function(name) return name == "main.lua" or name == "conf.lua" end,
    }
    package.preload["conf.lua"] = function()
        function jarn.conf(t)
            for k in pairs(t.modules) do t.modules[k] = false end
            for _, k in ipairs({"event", "timer", "keyboard", "mouse", "joystick"}) do t.modules[k] = true end
        end
    end
    log = {}
    function add(text) log[#log + 1] = text end
)lua";

int raiseSigterm(lua_State*) {
    // raise returns after the handler has run, so the signal has been taken before the Lua code
    // goes on. With no handler installed, SIGTERM would end the test program.
    raise(SIGTERM);
    return 0;
}

// Runs the start-up script with `main` as the game's main.lua and returns
// the log joined by newlines.
std::string runGame(lua_State* L, const std::string& main) {
    lua_register(L, "raise_sigterm", raiseSigterm);
    EXPECT_EQ(input_test::run(L, FAKE_GAME), "");
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    // Compiles the game without running it; the chunk becomes the preload entry, so it runs when
    // the script requires main.lua.
    EXPECT_EQ(luaL_loadstring(L, main.c_str()), 0);
    lua_setfield(L, -2, "main.lua");
    lua_pop(L, 2);
    const jarn::EmbeddedScript* boot = jarn::embedded_script("boot");
    EXPECT_NE(boot, nullptr);
    EXPECT_EQ(jarn::load_embedded_script(L, *boot), 0);
    // Returns when the main loop ends, so a game that never quits would hang the test here.
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_EQ(input_test::run(L, "result = table.concat(log, '\\n')"), "");
    lua_getglobal(L, "result");
    std::string result = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return result;
}

} // namespace

TEST(MainLoop, CallbacksReceiveEventsAndQuitCanBeCancelled) {
    input_test::Video video;
    lua_State* L = input_test::newState();
    std::string log = runGame(L, R"lua(
        jarn.graphics = { clear = function() add("clear") end, present = function() add("present") end }
        jarn.audio = { stop = function() add("stop") end }
        local frame = 0
        function jarn.load(a) add("load " .. a[1]) end
        function jarn.update(dt)
            frame = frame + 1
            add("update " .. type(dt) .. " " .. tostring(frame == 1 or dt >= 0.001))
            local ev = jarn.event
            if frame == 1 then
                ev.push("kp", "a", 97) ev.push("kr", "a")
                ev.push("mp", "l", 10, 20) ev.push("mr", "r", 30, 40)
                ev.push("jp", 1, 2) ev.push("jr", 3, 4)
                ev.push("f", false) ev.push("q")
            else
                ev.push("q") ev.push("kp", "b")
            end
        end
        function jarn.draw() add("draw") end
        function jarn.keypressed(k, u) add("kp " .. k .. " " .. u) end
        function jarn.keyreleased(k, u) add("kr " .. k .. " " .. tostring(u)) end
        function jarn.mousepressed(x, y, b) add("mp " .. x .. " " .. y .. " " .. b) end
        function jarn.mousereleased(x, y, b) add("mr " .. x .. " " .. y .. " " .. b) end
        function jarn.joystickpressed(j, b) add("jp " .. j .. " " .. b) end
        function jarn.joystickreleased(j, b) add("jr " .. j .. " " .. b) end
        function jarn.focus(f) add("f " .. tostring(f)) end
        local quits = 0
        function jarn.quit() quits = quits + 1 add("quit") return quits == 1 end
    )lua");
    // In frame 1 the quit callback returns true, which cancels the quit, and present follows. In
    // frame 2 it returns false, so the audio stops with no further present. Mouse events are
    // pushed as button, x, y but reach the callbacks as x, y, button. From frame 2 on, the "true"
    // after "number" means that dt was at least 1 ms.
    EXPECT_EQ(log,
              "load game\n"
              "update number true\nclear\ndraw\n"
              "kp a 97\nkr a nil\nmp 10 20 l\nmr 30 40 r\njp 1 2\njr 3 4\nf false\nquit\n"
              "present\n"
              "update number true\nclear\ndraw\n"
              "quit\nstop");
    // Events queued behind the quit are left alone.
    EXPECT_EQ(input_test::run(L, "local e, k = jarn.event.poll()() assert(e == 'kp' and k == 'b', tostring(e))"), "");
    lua_close(L);
}

TEST(MainLoop, TerminationSignalEndsTheLoop) {
    input_test::Video video;
    lua_State* L = input_test::newState();
    std::string log = runGame(L, R"lua(
        local frame = 0
        function jarn.update(dt)
            frame = frame + 1
            add("update " .. frame)
            if frame == 3 then raise_sigterm() end
        end
    )lua");
    // The signal raised in frame 3 has to end the loop before a fourth update. This game defines
    // no draw or quit callback and no graphics or audio table, so the loop must also run without
    // them.
    EXPECT_EQ(log, "update 1\nupdate 2\nupdate 3");
    lua_close(L);
}
