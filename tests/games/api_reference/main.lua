-- docs/api.md against the running engine: every function in the jarn
-- tables and every method of every object type a script can reach is on
-- the page (as `jarn.graphics.draw(` or `Image:getWidth(`), and every
-- function the page names exists. Runs after init, so every module is open.
local t = require("testlib")

local file = assert(io.open(arg[2], "rb"))
local page = file:read("*a")
file:close()

local function onPage(text)
	return string.find(page, text, 1, true) ~= nil
end

-- Functions: jarn.name and jarn.table.name, for every table under jarn
-- (the modules, path, arg, handlers).
local functions = {}
for k, v in pairs(jarn) do
	if type(v) == "function" then
		functions["jarn." .. k] = true
	elseif type(v) == "table" and k ~= "_modules" then
		for k2, v2 in pairs(v) do
			if type(v2) == "function" then
				functions["jarn." .. k .. "." .. k2] = true
			end
		end
	end
end

-- The callbacks a game defines: those of the main loop and start-up, and
-- whichever ones the event handlers call, found by calling each handler
-- with every callback name set to a recorder.
local callbacks = { "load", "update", "draw", "quit", "conf" }
local known = { "keypressed", "keyreleased", "mousepressed", "mousereleased", "joystickpressed",
	"joystickreleased", "focus" }
for event, handler in pairs(jarn.handlers) do
	local called
	for _, name in ipairs(known) do
		jarn[name] = function() called = name end
	end
	handler(1, 2, 3)
	for _, name in ipairs(known) do
		jarn[name] = nil
	end
	t.ok(called or event == "q", "the handler of " .. event .. " calls a callback this test knows")
	if called then
		table.insert(callbacks, called)
	end
end
for _, name in ipairs(callbacks) do
	functions["jarn." .. name] = true
end

-- Object types: the metatables the binding layer registered, found in the
-- registry under the type's name (each carries a light userdata key that
-- marks it as the engine's), each with its methods in its "__index" table.
local function engineMetatable(mt)
	for k, v in pairs(mt) do
		if type(k) == "userdata" and v == true then
			return type(rawget(mt, "__index")) == "table"
		end
	end
	return false
end
local types = {}
for name, mt in pairs(debug.getregistry()) do
	if type(name) == "string" and type(mt) == "table" and engineMetatable(mt) then
		local methods = {}
		for k, v in pairs(rawget(mt, "__index")) do
			if type(k) == "string" and type(v) == "function" and not string.match(k, "^__") then
				methods[k] = true
			end
		end
		if next(methods) then
			types[name] = methods
		end
	end
end
t.ok(types.Image and types.World and types.Source and types.Thread, "the object types are found")

-- The page's headings name each type, and its parent in parentheses:
-- "### CircleShape (a Shape)". A method may be listed under the type or
-- under any ancestor; "Object" is every type's ancestor.
local parents = {}
for name, parent in string.gmatch(page, "\n### (%w+) %(an? (%w+)%)") do
	parents[name] = parent
end
local function documented(typeName, method)
	local name = typeName
	while name do
		if onPage(name .. ":" .. method .. "(") then
			return true
		end
		name = parents[name]
	end
	return onPage("Object:" .. method .. "(")
end

local missing = {}
for name in pairs(functions) do
	if not onPage(name .. "(") then
		table.insert(missing, name)
	end
end
for typeName, methods in pairs(types) do
	t.ok(onPage("\n### " .. typeName), "a heading for " .. typeName)
	for method in pairs(methods) do
		if not documented(typeName, method) then
			table.insert(missing, typeName .. ":" .. method)
		end
	end
	-- A parent the page claims must have no method the type lacks.
	local parent = types[parents[typeName]]
	for method in pairs(parent or {}) do
		t.ok(methods[method], typeName .. " is said to be a " .. parents[typeName] .. " but has no " .. method)
	end
end
table.sort(missing)
t.eq(table.concat(missing, " "), "", "not on the page")

-- And the other way: every jarn function the page names exists.
local stale = {}
for name in string.gmatch(page, "`(jarn%.[%w_.]+)%(") do
	if not functions[name] then
		table.insert(stale, name)
	end
end
for typeName, method in string.gmatch(page, "`(%u%w*):(%w+)%(") do
	if typeName ~= "Object" and not (types[typeName] and types[typeName][method]) then
		-- Methods listed under a base type that has no metatable of its own
		-- (Data, Drawable) must exist in some type claiming it as parent.
		local found = false
		for child, parent in pairs(parents) do
			if parent == typeName and types[child] and types[child][method] then
				found = true
			end
		end
		if not found then
			table.insert(stale, typeName .. ":" .. method)
		end
	end
end
table.sort(stale)
t.eq(table.concat(stale, " "), "", "on the page but not in the engine")
t.finish()
