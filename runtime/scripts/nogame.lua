-- The animated screen shown when no game could be mounted: running this
-- script installs its callbacks and its configuration as a game's. The
-- start-up script runs it from jarn.nogame.

-- Its pictures, set at the end of this script, so that the lines of the
-- code keep the numbers they have in the source file.
local pictures

local scalefactor = 1.0

local function decode(text, name)
	local data = jarn.filesystem.newFileData(text, name, "base64")
	return jarn.graphics.newImage(jarn.image.newImageData(data))
end

local function makestar(count, scale, speed)
	local layer = {}
	local sf = scalefactor
	for i = 1, count do
		layer[i] = {
			x0 = -100 / sf,
			x = 1000 / (sf - 0.2),
			y = math.random() * 600 / (sf - 0.2),
			r0 = math.random() * 2 * math.pi,
			rv = math.random() * 4 * math.pi,
			t = math.random(),
			scale = scale,
			speed = speed,
		}
	end
	return layer
end

function jarn.load()
	local widths = { [320] = 3.2, [640] = 1.5, [800] = 1.0 }
	scalefactor = widths[jarn.graphics.getWidth()] or 1.0
	local sf = scalefactor

	planet = {
		x = 400 / sf, y = 300 / sf, w = 128 / sf, h = 128 / sf,
		pos = 300 / sf, t = 0,
		img = decode(pictures.planet, "planet.png"),
	}
	logo = {
		x = 400 / sf, y = 300 / sf, w = 256 / sf, h = 64 / sf,
		pos = 6 * sf, r = 0,
		img = decode(pictures.logo, "jarn.png"),
	}
	jarn.graphics.setBackgroundColor(18, 18, 18)
	star1 = decode(pictures.star, "star1.png")
	knoll1 = decode(pictures.knoll, "knoll1.png")

	layers = {}
	knolls = {}
	for i = 1, 10 do
		knolls[i] = { p = (2 * math.pi / 10) * i, t0 = math.random() * 10, t = 0 }
	end
	table.insert(layers, makestar(100 / sf, 0.5, 0.5))
	table.insert(layers, makestar(70 / sf, 0.7, 0.7))
	table.insert(layers, makestar(50 / sf, 1, 1))

	math.randomseed(os.time())
end

function jarn.update(dt)
	for _, layer in ipairs(layers) do
		for _, s in ipairs(layer) do
			s.t = s.t + 0.1 * s.speed * dt
			while s.t > 1 do
				s.t = s.t - 1
			end
		end
	end
	for _, k in ipairs(knolls) do
		k.t = k.t + dt
	end
	planet.t = planet.t + dt
	planet.y = planet.pos + math.sin(planet.t) * 30
	logo.y = logo.pos + planet.y
end

function jarn.draw()
	local sf = scalefactor
	for _, layer in ipairs(layers) do
		for _, s in ipairs(layer) do
			jarn.graphics.setColor(255 * s.scale, 255 * s.scale, 255, 255 * s.scale)
			jarn.graphics.draw(star1, s.x0 + s.x * s.t, s.y, s.r0 + s.rv * s.t, s.scale, s.scale, 16, 16)
		end
	end
	jarn.graphics.draw(planet.img, planet.x, planet.y, 0, 1 / sf, 1 / sf, planet.w, planet.h)
	jarn.graphics.draw(logo.img, logo.x, logo.y, logo.r, 1 / sf, 1 / sf, logo.w / 2, logo.h / 2)
	jarn.graphics.print("fps: " .. jarn.timer.getFPS(), 4, 2)
end

function jarn.keypressed(key)
	if key == "escape" or key == "q" then
		jarn.event.push("q")
	elseif key == "f4" and (jarn.keyboard.isDown("lalt") or jarn.keyboard.isDown("ralt")) then
		jarn.event.push("q")
	end
end

if jarn._platform == "Caanoo" or jarn._platform == "GP2X" then
	function jarn.joystickreleased()
		jarn.event.push("q")
	end
end

function jarn.conf(t)
	t.title = "JARN " .. jarn._version_string .. " (" .. jarn._version_codename .. ")"
	t.modules.audio = false
	t.modules.sound = false
	t.modules.physics = false
	t.modules.joystick = (jarn._platform == "GP2X")
end

-- Its pictures: PNG files as base64 text, filled in by the build from
-- runtime/scripts/nogame/.
pictures = {
	planet = [[
@PLANET_PNG@]],
	logo = [[
@LOGO_PNG@]],
	star = [[
@STAR_PNG@]],
	knoll = [[
@KNOLL_PNG@]],
}
