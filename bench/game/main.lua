-- The bench scenes as a game. bench/run.py copies this folder beside the
-- generated picture and runs it with BENCH_SCENE naming the scene and
-- BENCH_COUNT the frames (or decodes) to time. The game sets its own
-- jarn.run, so the stock loop's sleep is not measured, and prints one
-- figure: the median processor time of a frame (or a decode) in
-- microseconds, or for "memory" and "empty" the resident memory in kB.
-- bench/plain.c and bench/scenes.py draw the same frames from the same
-- positions.
local g = jarn.graphics
local scene = os.getenv("BENCH_SCENE") or "sprites1000"
local count = tonumber(os.getenv("BENCH_COUNT") or "") or 100
local PICTURE = "big.png"
local LINE = "The quick brown fox jumps over the lazy "

local seed = 12345
-- The same small generator as plain.c and scenes.py; its products stay
-- below 2^53, so Lua's doubles hold them exactly.
local function random(n)
	seed = (seed * 16807) % 2147483647
	return seed % n
end

-- A 32 x 32 sprite: a disc with a soft edge, transparent outside.
local function sprite()
	local d = jarn.image.newImageData(32, 32)
	d:mapPixel(function(x, y)
		local dx, dy = x - 15.5, y - 15.5
		local r = math.sqrt(dx * dx + dy * dy)
		local a = r < 12 and 255 or (r < 16 and math.floor((16 - r) * 64) or 0)
		return 255 - x * 4, 128 + y * 2, x * 8, a
	end)
	return g.newImage(d)
end

local function sprites(n)
	local img, xs, ys = sprite(), {}, {}
	for i = 1, n do xs[i], ys[i] = random(320) - 16, random(240) - 16 end
	return function()
		for i = 1, n do g.draw(img, xs[i], ys[i]) end
	end
end

-- Each frame: one drawing function, called after clear and before present.
local frames = {}

frames.sprites1000 = function() return sprites(1000) end
frames.sprites10000 = function() return sprites(10000) end

frames.rotated = function()
	local img, xs, ys = sprite(), {}, {}
	for i = 1, 2000 do xs[i], ys[i] = random(320), random(240) end
	local f = 0
	return function()
		f = f + 1
		for i = 1, 2000 do g.draw(img, xs[i], ys[i], (i + f) * 0.05, 1.5, 1.5, 16, 16) end
	end
end

-- Rectangles, lines and circles up to 9 pixels across, in turn, each in its
-- own colour: many small shapes, so that the cost of a call shows.
frames.primitives = function()
	local v = {}
	for i = 1, 5000 do
		v[i] = {random(320), random(240), random(8) + 1, random(8) + 1, random(256), random(256), random(256)}
	end
	return function()
		for i = 1, 5000, 3 do
			local a, b, c = v[i], v[i + 1], v[i + 2]
			g.setColor(a[5], a[6], a[7], 255)
			g.rectangle("fill", a[1], a[2], a[3], a[4])
			if b then
				g.setColor(b[5], b[6], b[7], 255)
				g.line(b[1], b[2], b[1] + b[3], b[2] + b[4])
			end
			if c then
				g.setColor(c[5], c[6], c[7], 128)
				g.circle("fill", c[1], c[2], c[3] / 2, 10)
			end
		end
	end
end

-- 2000 glyphs: 50 lines of 40 characters in the built-in font at size 12.
frames.print = function()
	return function()
		for i = 0, 49 do g.print(LINE, (i * 37) % 80, (i * 13) % 220) end
	end
end

frames.printf = function()
	return function()
		for i = 0, 49 do g.printf(LINE, (i * 37) % 80, (i * 13) % 220, 100) end
	end
end

local function median(t)
	table.sort(t)
	local n = #t
	return n % 2 == 1 and t[(n + 1) / 2] or (t[n / 2] + t[n / 2 + 1]) / 2
end

-- The processor time of each of `count` calls of `step`, after untimed ones
-- for a fifth of a second (a processor that was resting needs a moment to
-- come up to speed); `after`, when given, runs untimed after each call.
local function timed(step, after)
	after = after or function() end
	local warm = os.clock() + 0.2
	repeat step() after() until os.clock() >= warm
	local t = {}
	for i = 1, count do
		local t0 = os.clock()
		step()
		t[i] = (os.clock() - t0) * 1e6
		after()
	end
	return string.format("%.1f", median(t))
end

local function resident_kb()
	local f = assert(io.open("/proc/self/status"))
	local s = f:read("*a")
	f:close()
	return string.match(s, "VmRSS:%s*(%d+)")
end

-- Ten frames drawing `img` (when given), then the memory still held.
local function memory(img)
	for i = 1, 10 do
		g.clear()
		if img then g.draw(img, 0, 0) end
		g.present()
	end
	collectgarbage("collect")
	collectgarbage("collect")
	return resident_kb()
end

function jarn.run()
	g.setBackgroundColor(20, 30, 40)
	local figure
	if scene == "decode" then
		local data
		figure = timed(function() data = jarn.image.newImageData(PICTURE) end, function()
			data = nil
			collectgarbage("collect")
		end)
	elseif scene == "memory" then
		figure = memory(g.newImage(PICTURE))
	elseif scene == "empty" then
		figure = memory(nil)
	else
		local draw = assert(frames[scene], "no such scene")()
		figure = timed(function()
			g.clear()
			draw()
			g.present()
		end)
	end
	print(figure)
end
