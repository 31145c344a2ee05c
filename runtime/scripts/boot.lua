-- The start-up script: parses the command line, mounts the game, builds the
-- configuration, loads the enabled modules, opens the screen, runs the
-- game's main.lua and turns the main loop. Every step a game might want to
-- change is a field of jarn, looked up when it is used.

-- The entry point passes two arguments: a function that turns the key of
-- another embedded script into that script as a function, and the running
-- executable's path as the system reports it (nil when unknown).
local load_script, executable = ...

-- What start-up and the error handler use, taken now: the game's code may
-- change any global (a strict-globals metatable on _G, `jarn = nil`,
-- `print = nil`) without breaking how the engine starts, reports an error
-- and ends.
local globals = _G
local rawget, rawset, type, tostring, pairs = rawget, rawset, type, tostring, pairs
local pcall, xpcall, error, require, print = pcall, xpcall, error, require, print
local collectgarbage = collectgarbage
local traceback = debug.traceback
local gsub, match, gmatch = string.gsub, string.match, string.gmatch
local insert, concat = table.insert, table.concat
local stdout, stderr = io.stdout, io.stderr
local getenv = os.getenv

if type(rawget(globals, "jarn")) ~= "table" then
	rawset(globals, "jarn", {})
end
local jarn = rawget(globals, "jarn")

jarn.path = {}
jarn.arg = {}

rawset(globals, "argv", {})

-- Options: `a` is how many arguments each takes.
jarn.arg.options = {
	console = { a = 0 },
	game = { a = 1 },
}

---------------------------------------------------------------------------
-- Paths

function jarn.path.normalslashes(p)
	return string.gsub(p, "\\", "/")
end

function jarn.path.endslash(p)
	if string.sub(p, string.len(p)) ~= "/" then
		return p .. "/"
	end
	return p
end

function jarn.path.abs(p)
	local tmp = jarn.path.normalslashes(p)
	if string.find(tmp, "/") == 1 then
		return true
	end
	local idx = string.find(tmp, "%a:")
	if idx == 1 then
		return true
	end
	return false
end

function jarn.path.getfull(p)
	if jarn.path.abs(p) then
		return (jarn.path.normalslashes(p))
	end
	local cwd = jarn.filesystem.getWorkingDirectory()
	cwd = jarn.path.normalslashes(cwd)
	cwd = jarn.path.endslash(cwd)
	return cwd .. (jarn.path.normalslashes(p))
end

-- The text after the last slash that is not the first character.
function jarn.path.leaf(p)
	local a = 1
	local last = p
	while a do
		a = string.find(p, "/", a + 1)
		if a then
			last = string.sub(p, a + 1)
		end
	end
	return last
end

---------------------------------------------------------------------------
-- Command line

function jarn.arg.getLow(a)
	local m = math.huge
	for k, v in pairs(a) do
		if k < m then
			m = k
		end
	end
	return a[m]
end

function jarn.arg.parse_option(m, i)
	m.set = true
	if m.a > 0 then
		m.arg = {}
		for j = i, i + m.a - 1 do
			table.insert(m.arg, arg[j])
			i = j
		end
	end
	return i
end

function jarn.arg.parse_options()
	local game
	local argc = #arg
	for i = 1, argc do
		local m = string.match(arg[i], "%-%-(.+)")
		if m and jarn.arg.options[m] then
			jarn.arg.parse_option(jarn.arg.options[m], i + 1)
		elseif not game then
			game = i
		end
	end
	if not jarn.arg.options.game.set then
		jarn.arg.parse_option(jarn.arg.options.game, game or 0)
	end
end

-- Each event's callback, and how many of the event's values it is given.
local callbacks = {
	kp = { "keypressed", 2 },
	kr = { "keyreleased", 1 },
	mp = { "mousepressed", 3 },
	mr = { "mousereleased", 3 },
	jp = { "joystickpressed", 2 },
	jr = { "joystickreleased", 2 },
	f = { "focus", 1 },
}

function jarn.createhandlers()
	jarn.handlers = {
		q = function()
			return
		end,
	}
	for event, callback in pairs(callbacks) do
		local name, count = callback[1], callback[2]
		jarn.handlers[event] = function(a, b, c)
			local f = jarn[name]
			if not f then
				return
			elseif count == 1 then
				f(a)
			elseif count == 2 then
				f(a, b)
			else
				f(a, b, c)
			end
		end
	end
end

-- p with its "." and ".." components resolved, so that the leaf of a game
-- path names the game's own folder ("jarn ." run inside it, or a path
-- ending in ".."). A trailing slash stays.
local function resolvedots(p)
	local parts = {}
	for part in string.gmatch(p, "[^/]+") do
		if part == ".." then
			table.remove(parts)
		elseif part ~= "." then
			table.insert(parts, part)
		end
	end
	local out = table.concat(parts, "/")
	if string.sub(p, 1, 1) == "/" then
		out = "/" .. out
	end
	if string.sub(p, -1) == "/" and string.sub(out, -1) ~= "/" then
		out = out .. "/"
	end
	return out
end

-- SDL's dummy video driver shows nothing: with it there is no screen for
-- the built-in screen or the error screen, whether a mode was set or not.
local function headless()
	return getenv("SDL_VIDEODRIVER") == "dummy"
end

-- Says on standard error that an identity was refused, what an identity
-- may hold, and where saves go instead.
local function report_identity(identity)
	local instead = jarn.filesystem.getSaveDirectory()
	if instead == "" then
		instead = "Saving will fail (\"Could not set write directory.\")."
	else
		instead = "Saves go to " .. instead .. " instead; a fused game, which has no other identity, "
			.. "fails every save (\"Could not set write directory.\")."
	end
	stderr:write("The save identity \"" .. tostring(identity) .. "\" is refused: an identity names one folder "
		.. "under ~/.jarn, any text but \"\", \".\" or \"..\" without '/', '\\', ':' or control characters. "
		.. instead .. "\n")
end

-- Set by start-up: a game was mounted without main.lua or conf.lua; the
-- game named on the command line could not be mounted while there is no
-- screen to show the built-in screen on; the identity the game path gave
-- was refused.
local no_code = false
local not_mounted = false
local refused_identity

---------------------------------------------------------------------------
-- Phases

function jarn.boot()
	require("jarn")
	require("jarn.filesystem")

	jarn.arg.parse_options()

	local o = jarn.arg.options
	-- The executable itself, found even when the shell took it from PATH;
	-- the program path as given when the system does not say.
	local abs_arg0 = executable or jarn.path.getfull(jarn.arg.getLow(arg))
	jarn.filesystem.init(abs_arg0)

	-- A game appended to the executable comes first.
	local mounted = pcall(jarn.filesystem.setSource, abs_arg0)

	if not mounted and o.game.set and o.game.arg[1] then
		local full_source = resolvedots(jarn.path.getfull(o.game.arg[1]))
		-- The last part that is not empty: "games/mygame/", as tab
		-- completion types it, is the game mygame.
		local identity = jarn.path.leaf((gsub(full_source, "/+$", "")))
		if not jarn.filesystem.setIdentity(identity) then
			refused_identity = identity
		end
		mounted = pcall(jarn.filesystem.setSource, full_source)
		if not mounted then
			local message = "Could not mount the game at " .. full_source
			if match(full_source, "%.lua$") then
				message = message .. ": the game is the folder that holds main.lua"
			end
			stderr:write(message .. "\n")
			if headless() then
				not_mounted = true
				return
			end
		end
	end

	if mounted and not (jarn.filesystem.exists("main.lua") or jarn.filesystem.exists("conf.lua")) then
		no_code = true
		rawset(globals, "no_game_code", true)
	end

	if not mounted then
		jarn.nogame()
	end
end

local platform_screens = {
	Generic = { width = 800, height = 600 },
	Caanoo = { width = 320, height = 240 },
	Dingoo = { width = 320, height = 240 },
	GP2X = { width = 320, height = 240 },
	NanoNote = { width = 320, height = 240 },
}

function jarn.init()
	local screen = platform_screens[jarn._platform]
	local c = {
		title = "Untitled",
		author = "Unnamed",
		version = 0,
		screen = {
			width = screen.width,
			height = screen.height,
			fullscreen = false,
			vsync = true,
			fsaa = 0,
		},
		modules = {
			event = true,
			keyboard = true,
			mouse = true,
			timer = true,
			joystick = true,
			image = true,
			graphics = true,
			audio = true,
			physics = true,
			sound = true,
			font = true,
			thread = true,
		},
		console = false,
		identity = false,
	}

	if not jarn.conf and jarn.filesystem and jarn.filesystem.exists("conf.lua") then
		require("conf.lua")
	end

	if jarn.conf then
		local ok, err = pcall(jarn.conf, c)
		if not ok then
			print(err)
		end
	end

	if jarn.arg.options.console.set then
		c.console = true
	end

	for k, v in pairs(c.modules) do
		if v then
			require("jarn." .. k)
		end
	end

	if jarn.event then
		jarn.createhandlers()
	end

	if c.screen and c.modules.graphics and jarn.graphics then
		if jarn.graphics.checkMode(c.screen.width, c.screen.height, c.screen.fullscreen) then
			if jarn.graphics.setMode(c.screen.width, c.screen.height, c.screen.fullscreen, c.screen.vsync, c.screen.fsaa) ~= true then
				error("Could not set screen mode", 0)
			end
		end
		jarn.graphics.setCaption(c.title)
	end

	if jarn.filesystem and c.identity then
		if not jarn.filesystem.setIdentity(c.identity) then
			report_identity(c.identity)
		end
	elseif refused_identity then
		report_identity(refused_identity)
	end

	if jarn.filesystem and jarn.filesystem.exists("main.lua") then
		require("main.lua")
	end

	if no_code then
		error("No code to run\nYour game might be packaged incorrectly\nMake sure main.lua is at the top level of the zip", 0)
	end

	if c.console and jarn._openConsole then
		jarn._openConsole()
	end
end

function jarn.run()
	if jarn.load then jarn.load(rawget(globals, "arg")) end

	local dt = 0

	while true do
		if jarn.timer then
			jarn.timer.step()
			dt = jarn.timer.getDelta()
		end
		if jarn.update then jarn.update(dt) end
		if jarn.graphics then
			jarn.graphics.clear()
			if jarn.draw then jarn.draw() end
		end

		if jarn.event then
			for e, a, b, c in jarn.event.poll() do
				if e == "q" then
					if not jarn.quit or not jarn.quit() then
						if jarn.audio then
							jarn.audio.stop()
						end
						return
					end
				end
				jarn.handlers[e](a, b, c)
			end
		end

		if jarn.timer then jarn.timer.sleep(1) end
		if jarn.graphics then jarn.graphics.present() end
	end
end

---------------------------------------------------------------------------
-- Built-in screens

-- The animated screen shown when no game could be mounted, a script of its
-- own: each call runs it afresh.
function jarn.nogame()
	load_script("nogame")()
end

-- Prints "Error: " with the message and the traceback, less its last line.
-- Flushed at once, so piped output survives a kill that follows.
local error_printed = false
local function error_printer(msg, layer)
	local text = traceback("Error: " .. tostring(msg), 1 + (layer or 1))
	print((gsub(text, "\n[^\n]+$", "")))
	stdout:flush()
	error_printed = true
end

-- The error screen: the message and a cleaned traceback on blue, until
-- escape, a joystick button or quit. Without a screen (the dummy video
-- driver included) the printed text is all there is, and the run ends.
function jarn.errhand(msg)
	msg = tostring(msg)
	error_printer(msg, 2)

	if not jarn.graphics or not jarn.event or not jarn.graphics.isCreated() or headless() then
		return
	end

	jarn.graphics.setBackgroundColor(89, 157, 220)
	local font = jarn.graphics.newFont(14)
	jarn.graphics.setFont(font)
	jarn.graphics.setColor(255, 255, 255, 255)

	local trace = traceback()

	jarn.graphics.clear()

	local err = {}
	insert(err, "Error\n")
	insert(err, msg .. "\n\n")
	-- Lines of the start-up scripts themselves are left out.
	for l in gmatch(trace, "(.-)\n") do
		if not match(l, "boot.lua") and not match(l, "nogame.lua") then
			l = gsub(l, "stack traceback:", "Traceback\n")
			insert(err, l)
		end
	end

	local p = concat(err, "\n")
	p = gsub(p, "\t", "")
	p = gsub(p, "%[string \"(.-)\"%]", "%1")

	local function draw()
		jarn.graphics.clear()
		jarn.graphics.printf(p, 70, 70, 250)
		jarn.graphics.present()
	end

	draw()

	while true do
		local e, a = jarn.event.wait()
		if e == "q" then
			return
		end
		if e == "kp" and a == "escape" then
			return
		end
		if e == "jp" then
			return
		end
		draw()
	end
end

---------------------------------------------------------------------------
-- Run the phases; a failure in one ends the script, which then returns
-- false so that the process exits with a failure status.

-- Lua calls no message handler for a memory error: the phase then fails
-- with the bare message "not enough memory", which goes to the handler
-- here, once the collector has freed what the phase let go. Should the
-- handler fail before it printed anything, the message is printed here.
-- (The phases are called from this chunk itself, so that tracebacks end
-- as they would without this.)
local function after_failure(err, handler)
	if err ~= "not enough memory" then
		return
	end
	collectgarbage()
	error_printed = false
	if not pcall(handler, err) and not error_printed then
		pcall(print, "Error: " .. err)
	end
end

local result, err = xpcall(jarn.boot, error_printer)
if not result then after_failure(err, error_printer) return false end
if not_mounted then return false end

local handler = jarn.errhand
result, err = xpcall(jarn.init, handler)
if not result then after_failure(err, handler) return false end

handler = jarn.errhand
result, err = xpcall(jarn.run, handler)
if not result then after_failure(err, handler) end
return result
