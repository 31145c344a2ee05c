-- A sprite moved with the arrow keys. The picture is drawn by code into an
-- ImageData, so the game needs no image file.
-- Run it with: make run GAME=examples/sprite   (space centres it, escape quits)

local ship = { x = 160, y = 120, angle = 0, speed = 120 } -- speed in pixels a second

-- A 32 x 32 picture: a yellow disc with a dark notch that shows where it faces.
local function makeShipImage()
	local data = jarn.image.newImageData(32, 32)
	data:mapPixel(function(x, y, r, g, b, a)
		local dx, dy = x - 15.5, y - 15.5
		if dx * dx + dy * dy > 15 * 15 then
			return 0, 0, 0, 0 -- transparent outside the disc
		elseif dx > 4 and math.abs(dy) < 3 then
			return 60, 30, 0, 255 -- the notch, pointing right
		end
		return 250, 210, 40, 255
	end)
	return jarn.graphics.newImage(data)
end

function jarn.load()
	ship.image = makeShipImage()
end

function jarn.update(dt)
	local kb = jarn.keyboard
	local dx, dy = 0, 0
	if kb.isDown("left") then dx = dx - 1 end
	if kb.isDown("right") then dx = dx + 1 end
	if kb.isDown("up") then dy = dy - 1 end
	if kb.isDown("down") then dy = dy + 1 end
	if dx ~= 0 or dy ~= 0 then
		ship.angle = math.atan2(dy, dx)
	end
	ship.x = math.max(16, math.min(jarn.graphics.getWidth() - 16, ship.x + dx * ship.speed * dt))
	ship.y = math.max(16, math.min(jarn.graphics.getHeight() - 16, ship.y + dy * ship.speed * dt))
end

function jarn.draw()
	-- Drawn at its centre (origin 16, 16) and turned to face its way.
	jarn.graphics.draw(ship.image, ship.x, ship.y, ship.angle, 1, 1, 16, 16)
	jarn.graphics.print("arrows move, space centres", 4, 4)
end

function jarn.keypressed(key)
	if key == " " then -- the space key is named " "
		ship.x, ship.y = jarn.graphics.getWidth() / 2, jarn.graphics.getHeight() / 2
	elseif key == "escape" then
		jarn.event.push("q")
	end
end
