-- The bench scenes as a game. bench/run.py copies this folder beside the
-- generated picture and runs it with BENCH_SCENE naming the scene and
-- BENCH_COUNT the frames (or decodes) to time. The game sets its own
-- jarn.run, so the stock loop's sleep is not measured, and prints one
-- figure: the median processor time of a frame (or a decode) in
-- microseconds, or for "memory" and "empty" the resident memory in kB now
-- and at its peak.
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

-- A w x h atlas of 32 x 32 cells, eight kinds of sprite in turn along its
-- rows and columns: the disc of sprite() in eight colours.
local function atlas(w, h)
	local cells = {}
	for k = 0, 7 do
		cells[k] = jarn.image.newImageData(32, 32)
		cells[k]:mapPixel(function(x, y)
			local dx, dy = x - 15.5, y - 15.5
			local r = math.sqrt(dx * dx + dy * dy)
			local a = r < 12 and 255 or (r < 16 and math.floor((16 - r) * 64) or 0)
			return (255 - x * 4 + k * 30) % 256, 128 + y * 2, (x * 8 + k * 20) % 256, a
		end)
	end
	local d = jarn.image.newImageData(w, h)
	for cy = 0, h / 32 - 1 do
		for cx = 0, w / 32 - 1 do d:paste(cells[(cx + cy) % 8], cx * 32, cy * 32) end
	end
	return g.newImage(d)
end

-- n quads of random cells of a w x h atlas at random places.
local function cells(n, w, h, shift)
	local quads, xs, ys = {}, {}, {}
	for i = 1, n do
		local cx, cy = random(w / 32), random(h / 32)
		quads[i] = g.newQuad(cx * 32, cy * 32, 32, 32, w, h)
		xs[i], ys[i] = random(320) - shift, random(240) - shift
	end
	return quads, xs, ys
end

local function quads(w, h)
	local img = atlas(w, h)
	local q, xs, ys = cells(1000, w, h, 16)
	return function()
		for i = 1, 1000 do g.drawq(img, q[i], xs[i], ys[i]) end
	end
end

frames.atlas512 = function() return quads(512, 512) end
frames.atlas1024 = function() return quads(1024, 1024) end
frames.atlas2048 = function() return quads(2048, 1024) end

-- 1,000 plain quads of a 1024 x 1024 atlas, and after every fifth one a
-- quad turned about its centre.
frames.mixed = function()
	local img = atlas(1024, 1024)
	local q, xs, ys = cells(1000, 1024, 1024, 16)
	local tq, txs, tys = cells(200, 1024, 1024, 0)
	local f = 0
	return function()
		f = f + 1
		for i = 1, 1000 do
			g.drawq(img, q[i], xs[i], ys[i])
			if i % 5 == 0 then
				local j = i / 5
				g.drawq(img, tq[j], txs[j], tys[j], (j + f) * 0.05, 1, 1, 16, 16)
			end
		end
	end
end

-- A screen of 20 x 15 tiles of 16 x 16, random ones of the 256 in an opaque
-- 256 x 256 tile set.
frames.tiles = function()
	local d = jarn.image.newImageData(256, 256)
	d:mapPixel(function(x, y) return x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256, 255 end)
	local set, q, map = g.newImage(d), {}, {}
	for t = 0, 255 do q[t] = g.newQuad(t % 16 * 16, math.floor(t / 16) * 16, 16, 16, 256, 256) end
	for i = 0, 299 do map[i] = random(256) end
	return function()
		for ty = 0, 14 do
			for tx = 0, 19 do g.drawq(set, q[map[ty * 20 + tx]], tx * 16, ty * 16) end
		end
	end
end

-- A 320 x 240 ImageData made into an image and drawn, every frame.
frames.perframe = function()
	local d = jarn.image.newImageData(320, 240)
	d:mapPixel(function(x, y) return x * 7 % 256, y * 5 % 256, (x + y) * 3 % 256, 255 end)
	return function()
		g.draw(g.newImage(d), 0, 0)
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

-- The resident memory now and at its peak, in kB.
local function resident_kb()
	local f = assert(io.open("/proc/self/status"))
	local s = f:read("*a")
	f:close()
	return string.match(s, "VmRSS:%s*(%d+)") .. " " .. string.match(s, "VmHWM:%s*(%d+)")
end

-- Ten frames drawing `img` (when given), then the memory still held and
-- the peak.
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
