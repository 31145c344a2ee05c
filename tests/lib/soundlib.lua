-- Helpers of the sound and audio tests.
local s = {}

-- Waits up to `ms` milliseconds for cond() to hold; answers whether it does.
function s.wait(cond, ms)
	for _ = 1, ms / 5 do
		if cond() then return true end
		jarn.timer.sleep(5)
	end
	return cond()
end

return s
