-- A packaged game: its own files are found in the zip it was packed into.
local greeting = require("lib.greeting")
print(greeting)
jarn.event.push("q")
