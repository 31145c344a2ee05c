-- Bodies: positions and velocities in pixels, everything else as the engine
-- has it; moves, mass, forces, sleep and the coordinate conversions.
local t = require("testlib")
local p = jarn.physics

-- Lists of numbers, each to within 1e-4 unless told otherwise.
local function same(actual, expected, what, tolerance)
	t.near_each(actual, expected, tolerance or 1e-4, what)
end

local w = p.newWorld(-3000, -3000, 3000, 3000, 0, 0)

-- Defaults: at the origin, no mass, static.
local plain = p.newBody(w)
same({plain:getPosition()}, {0, 0}, "default position")
t.eq(plain:getMass(), 0)
t.eq(plain:getInertia(), 0)
t.eq(plain:isStatic(), true)
t.eq(plain:isDynamic(), false)
t.eq(plain:getAngle(), 0)
t.eq(plain:isBullet(), false)
t.eq(plain:getAllowSleeping(), true)
t.eq(plain:isSleeping(), false)
t.eq(plain:getFixedRotation(), false)
t.eq(plain:isFrozen(), false)
t.eq(plain:getLinearDamping(), 0)
t.eq(plain:getAngularDamping(), 0)

-- Pixels in and out with meter 30: (60, 90) is (2, 3) meters inside.
local b = p.newBody(w, 60, 90, 2, 3)
t.eq(b:getX(), 60)
t.eq(b:getY(), 90)
t.eq(b:getMass(), 2)
t.eq(b:getInertia(), 3)
t.eq(b:isDynamic(), true)
w:setMeter(60)
same({b:getPosition()}, {120, 180}, "the same meters at meter 60")
w:setMeter(30)

-- Moves keep what they do not name.
b:setAngle(0.5)
b:setX(120)
same({b:getPosition()}, {120, 90}, "setX")
t.near(b:getAngle(), 0.5, 1e-7)
b:setY(30)
same({b:getPosition()}, {120, 30}, "setY")
b:setPosition(150, 60)
t.near(b:getAngle(), 0.5, 1e-7)
b:setAngle(1)
same({b:getPosition()}, {150, 60}, "setAngle keeps the position")

-- Velocities: linear in pixels per second, angular raw.
b:setLinearVelocity(30, -60)
same({b:getLinearVelocity()}, {30, -60}, "linear velocity")
b:setAngularVelocity(2)
t.eq(b:getAngularVelocity(), 2)
-- A point one meter right of the centre of mass also moves up at 2 m/s.
b:setAngle(0)
same({b:getLinearVelocityFromWorldPoint(180, 60)}, {30, 0}, "velocity of a world point")
same({b:getLinearVelocityFromLocalPoint(30, 0)}, {30, 0}, "velocity of a body point")

-- Coordinate conversions, and back again.
b:setAngle(math.pi / 2)
same({b:getWorldPoint(30, 0)}, {150, 90}, "world point")
same({b:getWorldVector(30, 0)}, {0, 30}, "world vector")
same({b:getLocalPoint(b:getWorldPoint(12, -7))}, {12, -7}, "round trip")
same({b:getLocalVector(0, 30)}, {30, 0}, "local vector")
b:setAngle(0)

-- Mass by hand: the centre is in body coordinates, pixels.
b:setMass(30, 0, 4, 5)
t.eq(b:getMass(), 4)
t.eq(b:getInertia(), 5)
same({b:getLocalCenter()}, {30, 0}, "local centre")
same({b:getWorldCenter()}, {180, 60}, "world centre")
b:setInertia(6)
t.eq(b:getMass(), 4)
t.eq(b:getInertia(), 6)
same({b:getLocalCenter()}, {30, 0}, "setInertia keeps the centre")
-- No mass makes the body static; mass makes it dynamic again.
b:setMass(0, 0, 0, 0)
t.eq(b:isStatic(), true)
b:setMass(0, 0, 1, 1)
t.eq(b:isDynamic(), true)

-- Forces: at the centre only linear; off the centre also turning. Impulses
-- change the velocities at once.
local function fresh()
	local body = p.newBody(w, 0, 0, 1, 1)
	return body
end
local f = fresh()
f:applyForce(60, 0)
w:update(1)
t.ok(f:getLinearVelocity() > 0, "pushed")
t.eq(f:getAngularVelocity(), 0)
f = fresh()
f:applyForce(0, 60, 30, 0)
w:update(1)
t.ok(f:getAngularVelocity() > 0, "turned by a force off the centre")
f = fresh()
f:applyImpulse(2, 0)
same({f:getLinearVelocity()}, {60, 0}, "impulse: 2 m/s")
t.eq(f:getAngularVelocity(), 0)
f:applyImpulse(0, 1, 30, 0)
t.near(f:getAngularVelocity(), 1, 1e-6)
f:applyTorque(3)
w:update(0.1)
t.near(f:getAngularVelocity(), 1.3, 1e-5)

-- Damping is stored as given.
f:setLinearDamping(0.25) f:setAngularDamping(0.5)
t.eq(f:getLinearDamping(), 0.25)
t.eq(f:getAngularDamping(), 0.5)

-- Sleep.
f:putToSleep()
t.eq(f:isSleeping(), true)
same({f:getLinearVelocity()}, {0, 0}, "asleep: still")
t.eq(f:getAngularVelocity(), 0)
f:setAllowSleeping(true)
t.eq(f:isSleeping(), true, "allowing sleep leaves it asleep")
f:setAllowSleeping(false)
t.eq(f:isSleeping(), false, "forbidding sleep wakes it")
t.eq(f:getAllowSleeping(), false)
f:setAllowSleeping(true)
f:putToSleep()
f:wakeUp()
t.eq(f:isSleeping(), false)
f:putToSleep()
f:applyImpulse(1, 0)
t.eq(f:isSleeping(), false, "an impulse wakes it")

-- Flags.
f:setBullet(1)
t.eq(f:isBullet(), true)
f:setBullet()
t.eq(f:isBullet(), false)
f:setFixedRotation(true)
t.eq(f:getFixedRotation(), true)
f:setAngularVelocity(0)
f:applyTorque(5)
w:update(1)
t.ok(f:getAngularVelocity() > 0, "the flag alone leaves the inertia")
f:setInertia(1)
f:setAngularVelocity(0)
f:applyTorque(5)
w:update(1)
t.eq(f:getAngularVelocity(), 0, "a fixed body does not turn once its mass is computed")
f:setFixedRotation(false)
t.eq(f:getFixedRotation(), false)
-- The inertia follows the flag at the next mass change.
f:setFixedRotation(true)
f:setInertia(9)
t.eq(f:getInertia(), 0)
f:setFixedRotation(false)
f:setInertia(9)
t.eq(f:getInertia(), 9)

-- A body falling out of the world box freezes there.
local small = p.newWorld(0, 0, 300, 300, 0, 600)
local falling = p.newBody(small, 150, 150, 1, 1)
p.newCircleShape(falling, 5)
local steps = 0
while not falling:isFrozen() and steps < 600 do
	small:update(1 / 60)
	steps = steps + 1
end
t.eq(falling:isFrozen(), true)
t.ok(falling:getY() > 300, "beyond the lower edge")
same({falling:getLinearVelocity()}, {0, 0}, "stopped")
local y = falling:getY()
small:update(1 / 60)
t.eq(falling:getY(), y, "no longer moves")

t.finish()
