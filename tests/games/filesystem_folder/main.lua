-- A game run from a folder: mounting, the save identity from the folder's
-- name, the require searcher and base64 file data.
local t = require("testlib")
local fs = jarn.filesystem
local home = os.getenv("HOME")

t.ok(fs.exists("main.lua"), "main.lua in the source")
t.ok(fs.exists("lib/deep/value.lua"), "nested file")
t.ok(fs.exists("lib"), "a folder exists")
t.eq(fs.exists("missing.lua"), false)
local pwd = io.popen("pwd -P")
t.eq(fs.getWorkingDirectory(), pwd:read("*l"))
pwd:close()
t.eq(fs.getUserDirectory(), home .. "/")
t.eq(fs.getSaveDirectory(), home .. "/.jarn/filesystem_folder")

-- Dots are folders; a name ending in .lua is taken as it is.
t.eq(require("lib.deep.value"), 42)
t.eq(require("lib/deep/value.lua"), 42)
local ok, err = pcall(require, "no.such.module")
t.eq(ok, false)
t.ok(string.find(err, "\n\tno file \"no/such/module.lua\" in JARN game directories.\n", 1, true), err)

-- Identities name one folder under ~/.jarn and nothing else.
for _, bad in ipairs({ "", ".", "..", "a/b", "..\\x", "c:", "tab\there", "nul\0x" }) do
	t.eq(fs.setIdentity(bad), false, "identity " .. string.format("%q", bad))
	t.eq(fs.getSaveDirectory(), home .. "/.jarn/filesystem_folder")
end
t.eq(fs.setIdentity("other game"), true)
t.eq(fs.getSaveDirectory(), home .. "/.jarn/other game")

local d = fs.newFileData("aGVs\nbG8=", "notes/hello.txt", "base64")
t.eq(d:type(), "FileData")
t.eq(d:getSize(), 5)
t.eq(d:getFilename(), "notes/hello.txt")
t.eq(d:getExtension(), "txt")
t.eq(type(d:getPointer()), "userdata")
t.eq(fs.newFileData("a\0b", "raw"):getSize(), 3)
t.eq(fs.newFileData("aGVsbG8=\0aGVsbG8=", "x", "base64"):getSize(), 5)
t.raises("Unrecognized FileData decoder: hex", fs.newFileData, "00", "x", "hex")

t.finish()
