-- Makes the group of calls into SDL's video state that the main state names,
-- again and again, until it is told to stop.
require "jarn.graphics"
require "jarn.mouse"
require "jarn.keyboard"
require "jarn.event"
require "jarn.joystick"
local g, m = jarn.graphics, jarn.mouse
local groups = {
	caption = function(n)
		-- Titles of many lengths: setting one frees the one SDL held.
		g.setCaption(string.rep("caption " .. n .. " ", 1 + n % 40))
		local c = g.getCaption()
		assert(c:find("^caption %d+ "), c)
	end,
	mouse = function(n)
		m.setVisible(n % 2 == 0)
		m.isVisible()
		m.setPosition(n % 320, n % 240)
		m.getPosition()
		m.getX()
		m.isDown("l")
		m.setGrab(n % 3 == 0)
		m.isGrabbed()
	end,
	input = function(n)
		jarn.keyboard.isDown("a")
		jarn.keyboard.setKeyRepeat(100 + n % 50, 30)
		jarn.event.push("kp", "a")
		for _ in jarn.event.poll() do end
		jarn.joystick.open(0)
		jarn.joystick.isDown(0, 0)
	end,
}
local me = jarn._curthread
local call = groups[me:demand("group")]
local n = 0
while not me:receive("stop") do
	n = n + 1
	call(n)
	me:send("count", n)
end
