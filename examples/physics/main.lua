-- A physics scene: boxes and balls fall onto the ground; every new contact
-- flashes the shapes that touch. Positions are in pixels (30 to the meter).
-- Run it with: make run GAME=examples/physics   (click drops a ball, escape quits)

local p = jarn.physics
local world
-- Every body and shape stays in this list: one whose last reference is
-- dropped leaves the world when the garbage collector runs.
local things = {}
local contacts = 0

local function add(body, shape, kind)
	local thing = { body = body, shape = shape, kind = kind, flash = 0 }
	shape:setData(thing) -- the contact callbacks receive this value
	table.insert(things, thing)
	return thing
end

local function dropBall(x, y)
	local body = p.newBody(world, x, y)
	local shape = p.newCircleShape(body, 10)
	shape:setRestitution(0.5)
	body:setMassFromShapes() -- a body with mass falls; one without stays put
	add(body, shape, "ball")
end

local function dropBox(x, y)
	local body = p.newBody(world, x, y)
	add(body, p.newRectangleShape(body, 24, 24), "box")
	body:setMassFromShapes()
end

function jarn.load()
	-- The world's box (it ends where the world ends) and gravity in pixels/s^2.
	world = p.newWorld(-100, -400, 420, 340, 0, 300)
	local ground = p.newBody(world, 160, 230)
	add(ground, p.newRectangleShape(ground, 300, 10), "ground")

	for i = 0, 4 do
		dropBox(60 + i * 50, 40 - i * 30)
		dropBall(80 + i * 40, -40 - i * 25)
	end

	-- add(a, b, contact): a and b are the two shapes' data values.
	world:setCallbacks(function(a, b, contact)
		contacts = contacts + 1
		a.flash, b.flash = 0.2, 0.2
	end)
end

function jarn.update(dt)
	world:update(math.min(dt, 1 / 30))
	for _, thing in ipairs(things) do
		thing.flash = math.max(0, thing.flash - dt)
	end
end

function jarn.draw()
	local g = jarn.graphics
	for _, thing in ipairs(things) do
		if thing.flash > 0 then
			g.setColor(255, 120, 80)
		else
			g.setColor(200, 200, 220)
		end
		if thing.kind == "ball" then
			local x, y = thing.shape:getWorldCenter()
			g.circle("fill", x, y, thing.shape:getRadius(), 16)
		else
			g.polygon("fill", thing.shape:getPoints())
		end
	end
	g.setColor(255, 255, 255)
	g.print("contacts: " .. contacts .. "   click drops a ball", 4, 4)
end

function jarn.mousepressed(x, y, button)
	if button == "l" then
		dropBall(x, y)
	end
end

function jarn.keypressed(key)
	if key == "escape" then
		jarn.event.push("q")
	end
end
