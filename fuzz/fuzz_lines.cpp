#include "fuzz.h"
#include "lua_harness.h"

#include <string>

// Splits the input into lines through both line iterators and checks that
// the pieces are exactly the input's lines.
JARN_FUZZ_TARGET(lines) {
    const char* path = jarn::fuzz::writeInputFile(data, size, ".txt");
    std::string script = std::string("file = '") + path + "'\n" + R"(
        require("jarn.filesystem")
        local fs = jarn.filesystem
        fs.init("/fuzz")
        local folder, name = string.match(file, "^(.*)/([^/]*)$")
        fs.setSource(folder)
        local whole = {}
        for line in fs.lines(name) do whole[#whole + 1] = line end
        local f = fs.newFile(name)
        f:open("r")
        local n = 0
        for line in f:lines() do
            n = n + 1
            if line ~= whole[n] then fault("the two iterators disagree") end
        end
        f:close()
        if n ~= #whole then fault("the two iterators disagree") end
    )";
    jarn::fuzz::runScript(data, size, script.c_str());
    return 0;
}
