-- Takes each picture the main thread sends and drops it at once; counts
-- them and hands the count back when told to stop.
require("jarn.image")
local me = jarn._curthread
local count = 0
while true do
	local v = me:demand("picture")
	if v == "stop" then break end
	count = count + 1
end
me:send("received", count)
