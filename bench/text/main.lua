-- 2000 glyphs a frame through jarn.graphics.print: 50 lines of 40
-- characters in the built-in font at size 12 on the 320 x 240 screen.
-- Prints the time per frame; bench/text.sh runs it beside the plain C
-- program that draws the same glyphs.
local LINE = "The quick brown fox jumps over the lazy "
local FRAMES = tonumber(os.getenv("FRAMES") or "") or 2000

function jarn.run()
	local g = jarn.graphics
	local function frame()
		g.clear()
		for i = 0, 49 do
			g.print(LINE, (i * 37) % 80, (i * 13) % 220)
		end
		g.present()
	end
	for i = 1, 50 do frame() end
	local t0 = jarn.timer.getMicroTime()
	for i = 1, FRAMES do frame() end
	local ms = (jarn.timer.getMicroTime() - t0) * 1000 / FRAMES
	print(string.format("jarn.graphics.print   %7.3f ms a frame (%d glyphs)", ms, 50 * #LINE))
end
