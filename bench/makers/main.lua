-- A game that makes a new 320 x 240 Image from the same ImageData every
-- frame and draws it, through the stock main loop, without calling
-- collectgarbage. After BENCH_FRAMES frames (6000) it prints the peak
-- resident memory in MB and the seconds the frames took.
local frames = tonumber(os.getenv("BENCH_FRAMES") or "") or 6000
local picture = jarn.image.newImageData(320, 240)
picture:mapPixel(function(x, y) return x % 256, y % 256, (x + y) % 256, 255 end)
local frame, started = 0, jarn.timer.getTime()

local function peakMB()
	local f = assert(io.open("/proc/self/status"))
	local status = f:read("*a")
	f:close()
	return tonumber(string.match(status, "VmHWM:%s*(%d+) kB")) / 1024
end

function jarn.update()
	frame = frame + 1
	if frame > frames then
		print(string.format("%d frames of newImage(320x240): peak resident %.1f MB, %.2f s",
			frames, peakMB(), jarn.timer.getTime() - started))
		jarn.event.push("q")
	end
end

function jarn.draw()
	jarn.graphics.draw(jarn.graphics.newImage(picture), 0, 0)
end
