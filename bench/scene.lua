-- The three scenes, shared by the bench games: each one draws the same
-- frame as plain.c and scenes.py do, from the same positions.
local scene = {}

local seed = 12345
local function random(n) -- the same small generator as plain.c
	seed = (seed * 1103515245 + 12345) % 2147483648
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
	return jarn.graphics.newImage(d)
end

function scene.sprites(frames)
	local img, xs, ys = sprite(), {}, {}
	for i = 1, 1000 do xs[i], ys[i] = random(320) - 16, random(240) - 16 end
	return function(f)
		for i = 1, 1000 do jarn.graphics.draw(img, xs[i], ys[i]) end
	end
end

function scene.rotated(frames)
	local img, xs, ys = sprite(), {}, {}
	for i = 1, 300 do xs[i], ys[i] = random(320), random(240) end
	return function(f)
		for i = 1, 300 do
			jarn.graphics.draw(img, xs[i], ys[i], (i + f) * 0.05, 1.5, 1.5, 16, 16)
		end
	end
end

function scene.primitives(frames)
	local v = {}
	for i = 1, 400 do v[i] = {random(320), random(240), random(40) + 1, random(30) + 1, random(256), random(256), random(256)} end
	local g = jarn.graphics
	return function(f)
		for i = 1, 400, 4 do
			local a, b, c, d = v[i], v[i + 1], v[i + 2], v[i + 3]
			g.setColor(a[5], a[6], a[7], 255) g.rectangle("fill", a[1], a[2], a[3], a[4])
			g.setColor(b[5], b[6], b[7], 128) g.circle("fill", b[1], b[2], b[4], 10)
			g.setColor(c[5], c[6], c[7], 255) g.line(c[1], c[2], d[1], d[2])
			g.setColor(d[5], d[6], d[7], 255) g.triangle("fill", d[1], d[2], d[1] + d[3], d[2], d[1], d[2] + d[4])
		end
	end
end

-- Runs a scene for `frames` frames and prints its frames per second.
function scene.run(name, frames)
	jarn.graphics.setBackgroundColor(20, 30, 40)
	local draw = scene[name](frames)
	local t = jarn.timer.getMicroTime()
	for f = 1, frames do
		jarn.graphics.clear()
		draw(f)
		jarn.graphics.present()
	end
	t = jarn.timer.getMicroTime() - t
	print(string.format("%.1f", frames / t))
	jarn.run = function() end
end

return scene
