-- No script can release a module: its proxy shows no "__gc", a hand call of
-- the metatable's collector and dropping the proxy leave the module alive,
-- and every module's functions still work afterwards.
local t = require("testlib")

local calls = {
	audio = function() jarn.audio.stop() end,
	event = function() jarn.event.pump() end,
	filesystem = function() assert(jarn.filesystem.exists("main.lua")) end,
	font = function()
		local f = assert(io.open("/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf", "rb"))
		jarn.font.newRasterizer(jarn.filesystem.newFileData(f:read("*a"), "Vera.ttf"), 12)
		f:close()
	end,
	graphics = function() jarn.graphics.getWidth() end,
	image = function() assert(jarn.image.newImageData(2, 3):getHeight() == 3) end,
	joystick = function() jarn.joystick.getNumJoysticks() end,
	keyboard = function() jarn.keyboard.isDown("a") end,
	mouse = function() jarn.mouse.getX() end,
	physics = function() jarn.physics.newWorld(100, 100) end,
	sound = function() assert(jarn.sound.newSoundData(10):getSampleRate() == 44100) end,
	thread = function() jarn.thread.getThread() end,
	timer = function() jarn.timer.getTime() end,
}

local names = {}
for name, p in pairs(jarn._modules) do
	table.insert(names, name)
	t.eq(p.__gc, nil, name .. ": __gc through the proxy")
	local mt = getmetatable(p)
	mt.__gc(p)
	mt.__gc(p)
	jarn._modules[name] = nil
end
table.sort(names)
collectgarbage()
collectgarbage()

t.eq(#names, 13, "modules loaded")
for _, name in ipairs(names) do
	t.ok(calls[name], "a call for " .. name)
	local ok, err = pcall(calls[name])
	t.ok(ok, name .. ": " .. tostring(err))
end

-- An object's collector is not reachable through it either.
local d = jarn.image.newImageData(1, 1)
t.eq(d.__gc, nil, "__gc through an ImageData")
t.finish()
