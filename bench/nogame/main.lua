-- Counts the frames the no-game screen draws in SECONDS seconds (default 5)
-- and prints the rate.
local SECONDS = tonumber(os.getenv("SECONDS_RUN") or "") or 5
local draw = jarn.draw
local frames, start = 0, nil

function jarn.draw()
	draw()
	local now = jarn.timer.getMicroTime()
	if not start then
		start = now
		return
	end
	frames = frames + 1
	if now - start >= SECONDS then
		print(string.format("no-game screen         %7.1f frames a second (aim: 60 or more)", frames / (now - start)))
		jarn.event.push("q")
	end
end
