-- The exact messages scripts see, file names with percent signs included.
local t = require("testlib")
local fs = jarn.filesystem
local file = fs.newFile("main.lua")
local data = fs.newFileData("x", "x")

local cases = {
	{ "Expected filename.", fs.read, {} },
	{ "Expected filename.", fs.write, {}, "x" },
	{ "Expected filename.", fs.lines, {} },
	{ "Second argument needed.", fs.write, "x" },
	{ "Second argument needed.", fs.write, "x", nil },
	{ "Expected string or data for argument #2.", fs.write, "x", {} },
	{ "Expected string or data for argument #2.", fs.write, "x", file },
	{ "Could not open file.", fs.write, "x", "y", nil, 9 },
	{ "Could not open file 100%s%d.txt. Does not exist.", fs.write, "100%s%d.txt", "y", nil, 1 },
	{ "Could not write to file. File not open.", fs.write, "x", "y", nil, 0 },
	{ "Data could not be written.", fs.write, "main.lua", "y", nil, 1 },
	{ "Function requires a single parameter.", fs.enumerate },
	{ "Function requires a single parameter.", fs.enumerate, "a", "b" },
	{ "Function requires parameter of type string.", fs.enumerate, 5 },
	{ "The argument must be a string.", fs.load, {} },
	{ "Incorrect number of arguments. Got [2], expected [1-1]", fs.load, "a", "b" },
	{ "File 100%s%d.lua does not exist.", fs.load, "100%s%d.lua" },
	{ "Syntax error: [string \"bad.lua\"]:1: unexpected symbol near '='\n", fs.load, "bad.lua" },
	{ "String expected.", fs.newFileData, {}, "x" },
	{ "String expected.", fs.newFileData, "x" },
	{ "Unrecognized FileData decoder: 100%d", fs.newFileData, "x", "y", "100%d" },
	{ "Could not open file 100%done%s.txt. Does not exist.", fs.read, "100%done%s.txt" },
	{ "Could not open file 100%done%s.txt. Does not exist.", fs.read, "100%done%s.txt", "x" },
	{ "bad argument #2 to '?' (number expected, got table)", fs.read, "main.lua", {} },
	{ "Could not open file 100%done%s.txt. Does not exist.", fs.lines, "100%done%s.txt" },
	{ "Could not open file 100%done%s.txt. Does not exist.", file.getSize, fs.newFile("100%done%s.txt") },
	{ "Could not open file 100%done%s.txt. Does not exist.", file.read, fs.newFile("100%done%s.txt") },
	{ "Could not open file 100%done%s.txt. Does not exist.", file.open, fs.newFile("100%done%s.txt"), "r" },
	{ "Could not open file 50%.\n", fs.lines, "50%" },
	{ "Could not set source.", fs.setSource, "." },
	{ "Incorrect file open mode: 100%s", file.open, file, "100%s" },
	{ "File is not open.", file.write, file, "x" },
	{ "Incorrect parameter type: expected File", file.getSize, data },
	{ "Incorrect parameter type: expected userdata.", file.getSize, 5 },
	{ "Incorrect parameter type: expected FileData", data.getFilename, file },
	{ "Invalid read size: -2", file.read, file, -2 },
}
t.eq(fs.mkdir("50%"), true)
for i, case in ipairs(cases) do
	t.raises(case[1], case[2], unpack(case, 3, table.maxn(case)))
end

t.eq(file:open("r"), true)
t.raises("String or data expected.", file.write, file, {})
t.raises("Invalid write size: -3", file.write, file, "x", -3)
file:close()
t.raises_match("^already initialized$", fs.init, "jarn")
t.eq(fs.read("main.lua", 2), "--", "main.lua was not touched")

-- The searcher: a miss is a line of require's message; a found file is
-- compiled under its own name, and a compile error propagates.
local ok, err = pcall(require, "100%s.mod")
t.ok(string.find(err, "\n\tno file \"100%s/mod.lua\" in JARN game directories.\n", 1, true), err)
t.raises("Syntax error: [string \"bad.lua\"]:1: unexpected symbol near '='\n", require, "bad")

local chunk = fs.load("main.lua")
t.eq(type(chunk), "function")

t.finish()
