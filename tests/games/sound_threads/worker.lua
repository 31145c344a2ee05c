-- Decodes the cases in the other order, beside the main thread, and counts
-- decodes that differ from what the main thread got alone.
require("jarn.filesystem")
require("jarn.sound")
local d = require("decodes")
local me = jarn._curthread
local alone = {}
for i = 1, #d.cases do alone[i] = me:demand("alone" .. i) end
local differences = 0
for _ = 1, 4 do
	for i = #d.cases, 1, -1 do
		if d.digest(d.cases[i]) ~= alone[i] then differences = differences + 1 end
	end
end
me:send("differences", differences)
