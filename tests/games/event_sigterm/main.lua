-- A terminating signal arrives as a quit: the loop ends and the program
-- exits with status 0.
local started = false
function jarn.update(dt)
	if not started then
		started = true
		print("running")
		io.stdout:flush()
	end
end
function jarn.quit()
	print("PASS")
	io.stdout:flush()
end
