-- Calls every function of every jarn module and every method of every
-- object type with random argument lists drawn from a pool of awkward
-- values. Every call runs under pcall: the process must survive and every
-- failure must be a Lua error with a string message.
local t = require("testlib")

local CALLS = tonumber(os.getenv("JARN_FUZZ_CALLS") or "") or 2000
math.randomseed(tonumber(os.getenv("JARN_FUZZ_SEED") or "") or 12345)

-- Font sizes above 32 become 32.
local function small_size(v)
	if type(v) == "number" and v > 32 then return 32 end
	return v
end

-- Functions that block by design, or stop the program, get only arguments
-- that return at once.
-- false: never called; a function: wraps the real one.
local tame = {
	-- An event is queued first, so the wait returns.
	["event.wait"] = function(f) return function(...) jarn.event.push("f", true) return f(...) end end,
	["timer.sleep"] = function(f) return function(ms) return f(0) end end,
	-- A value is sent under the name first, so the demand returns; waiting
	-- returns since no thread here runs code that blocks.
	["Thread.demand"] = function(f)
		return function(self, name, ...)
			pcall(self.send, self, name, 1)
			return f(self, name, ...)
		end
	end,
	-- Every font renders 256 glyphs: keep the sizes small enough to make
	-- thousands of them.
	["graphics.newFont"] = function(f) return function(a, b, ...) return f(small_size(a), small_size(b), ...) end end,
	["graphics.setFont"] = function(f) return function(a, b, ...) return f(small_size(a), small_size(b), ...) end end,
}

-- nil comes from picking past the end of the pool.
local pool = {
	true, false, 0, -1, 1, 2, 3, 7, 16, 255, 256, 0.5, -0.5, 1e9, -1e9, 2 ^ 31, -2 ^ 31, 2 ^ 32, 2 ^ 53,
	1 / 0, -1 / 0, 0 / 0, "", "a", "..", "/", "../x", "a/../../x", "/etc/passwd", "%s%d%n",
	"l", "kp", "q", "escape", "fill", "line", "r", "w", "a", "base64", "file", string.rep("x", 300),
	"data.txt", "conf.lua", "return 1", "error('x')", "main", "t1",
	"\0", "a\0b", "\255\254", {}, { 1, 2, 3 }, { 1, 2, nil, 4 }, { x = 1 }, function() end, print,
	coroutine.create(function() end), io.stdout, newproxy(true),
}
local POOL_PLAIN = #pool
-- Objects the calls hand back, drawn from like the pool.
local objects = {}

local function pick()
	if #objects > 0 and math.random() < 0.25 then
		return objects[math.random(#objects)]
	end
	return pool[math.random(POOL_PLAIN + 5)] -- a few chances of nil past the end
end

local function arglist()
	local n = math.random(0, 8)
	local args = {}
	for i = 1, n do
		args[i] = pick()
	end
	return args, n
end

local calls, errors = 0, 0
local function try(name, f, self)
	for i = 1, CALLS do
		local args, n = arglist()
		local ok, err
		if self ~= nil then
			ok, err = pcall(f, self, unpack(args, 1, n))
		else
			ok, err = pcall(f, unpack(args, 1, n))
		end
		calls = calls + 1
		if not ok then
			errors = errors + 1
			if type(err) ~= "string" then
				t.fail(name .. " raised a " .. type(err) .. " error")
			end
		elseif type(err) == "userdata" and getmetatable(err) and #objects < 200 then
			table.insert(objects, err)
		end
	end
end

-- The modules this build has.
local names = {}
for _, m in ipairs({ "event", "filesystem", "font", "graphics", "image", "joystick", "keyboard", "mouse",
	"timer", "thread", "audio", "sound", "physics" }) do
	pcall(require, "jarn." .. m)
	if type(jarn[m]) == "table" then
		table.insert(names, m)
	end
end

-- Module functions first: they make the objects whose methods follow.
for _, m in ipairs(names) do
	local keys = {}
	for k, v in pairs(jarn[m]) do
		if type(v) == "function" then table.insert(keys, k) end
	end
	table.sort(keys)
	for _, k in ipairs(keys) do
		local name = m .. "." .. k
		local rule = tame[name]
		if rule ~= false then
			local f = jarn[m][k]
			if rule then f = rule(f) end
			try(name, f)
		end
	end
end

-- Then every method of every object type met so far, on each object of it.
local seenTypes = {}
local i = 1
while i <= #objects do
	local o = objects[i]
	local mt = getmetatable(o)
	local methods = type(mt) == "table" and mt.__index
	local typeName = type(methods) == "table" and type(methods.type) == "function" and pcall(methods.type, o)
		and methods.type(o)
	if typeName and not seenTypes[typeName] then
		seenTypes[typeName] = true
		-- The methods, then the metamethods but the collector's.
		local all = {}
		for k, v in pairs(mt) do
			if type(v) == "function" and k ~= "__gc" then all[k] = v end
		end
		for k, v in pairs(methods) do
			if type(v) == "function" then all[k] = v end
		end
		local keys = {}
		for k in pairs(all) do table.insert(keys, k) end
		table.sort(keys)
		for _, k in ipairs(keys) do
			local name = typeName .. "." .. k
			if tame[name] ~= false then
				try(name, all[k], o)
			end
		end
	end
	i = i + 1
end

-- Collection of everything made, including proxies whose __gc ran by hand.
objects = nil
collectgarbage()
collectgarbage()

print(string.format("%d modules, %d calls, %d Lua errors", #names, calls, errors))
t.finish()
