/*
 * Stores the input as a .zip file and runs a Lua script that makes it the game source and walks
 * its tree from the root. The run ends early when setSource raises an error, while the pcalls
 * around the reads let the walk go on past a file that fails.
 */
#include "fuzz.h"
#include "lua_harness.h"

#include <string>

// Mounts the input as a game archive and reads every file in it, whole and
// line by line.
JARN_FUZZ_TARGET(zip) {
    const char* path = jarn::fuzz::writeInputFile(data, size, ".zip");
    // The path goes in as a Lua global because runScript hands over only the bytes. visited counts
    // over the whole walk: past 200, each open call returns at its next entry.
    std::string script = std::string("archive = '") + path + "'\n" + R"(
        require("jarn.filesystem")
        local fs = jarn.filesystem
        fs.init("/fuzz")
        if not pcall(fs.setSource, archive) then return end
        local visited = 0
        local function walk(dir, depth)
            for _, name in ipairs(fs.enumerate(dir)) do
                visited = visited + 1
                if visited > 200 then return end
                local full = dir == "" and name or dir .. "/" .. name
                if fs.isDirectory(full) then
                    if depth < 6 then walk(full, depth + 1) end
                else
                    pcall(fs.read, full)
                    pcall(function() for line in fs.lines(full) do end end)
                    local f = fs.newFile(full)
                    if pcall(f.open, f, "r") then
                        pcall(f.read, f, 7)
                        pcall(f.seek, f, 3)
                        pcall(f.read, f)
                        f:close()
                    end
                end
            end
        end
        walk("", 0)
    )";
    jarn::fuzz::runScript(data, size, script.c_str());
    return 0;
}
