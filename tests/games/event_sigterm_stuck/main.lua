-- A main loop that never reads its events: a stop signal still ends it.
function jarn.update(dt)
	print("stuck")
	io.stdout:flush()
	while true do end
end
