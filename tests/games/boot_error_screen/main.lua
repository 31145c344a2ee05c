-- The error screen: an error in the game's loop shows the message and the
-- traceback without the start-up script's lines, in white on blue, redrawn
-- for every event until escape.
local t = require("testlib")
local g = jarn.graphics
local seen = { printf = 0 }
local errorLine

local function spy(name, record)
	local real = g[name]
	g[name] = function(...)
		record(...)
		return real(...)
	end
end
spy("setBackgroundColor", function(r, gr, b) seen.background = { r, gr, b } end)
spy("setColor", function(r, gr, b, a) seen.colour = { r, gr, b, a } end)
spy("setFont", function(font) seen.fontWidth = font:getWidth("Traceback") end)
-- printf hands over to printf1 on its first call.
spy("printf1", function(text, x, y, wrap, align)
	seen.printf = seen.printf + 1
	seen.text, seen.place = text, { x, y, wrap, align }
end)

local events = { { "kp", "a" }, { "mp", 1, 2, "l" }, {}, { "f", true }, { "kp", "escape" } }
function jarn.event.wait()
	local e = table.remove(events, 1)
	if #events == 0 then
		t.eq(seen.printf, 5, "one drawing, and one more for each event before escape")
		t.eq(table.concat(seen.background, ","), "89,157,220")
		t.eq(table.concat(seen.colour, ","), "255,255,255,255")
		t.eq(seen.fontWidth, g.newFont(14):getWidth("Traceback"), "the built-in font at 14")
		t.eq(table.concat(seen.place, ","), "70,70,250")
		local text = seen.text
		local head = "Error\n\nmain.lua:" .. errorLine .. ": a broken update"
		t.eq(string.sub(text, 1, #head), head)
		t.ok(string.find(text, "a broken update\n\n\nTraceback\n\n[C]: in function 'error'\n", 1, true), text)
		t.ok(string.find(text, "main.lua:" .. errorLine .. ": in function 'update'", 1, true), text)
		t.ok(not string.find(text, "boot.lua", 1, true), "no line of the start-up script")
		t.ok(not string.find(text, "\t", 1, true), "no tabs")
		t.ok(not string.find(text, "[string", 1, true), "chunk names without brackets")
		t.finish()
	end
	return unpack(e)
end

errorLine = debug.getinfo(1, "l").currentline + 2
function jarn.update()
	error("a broken update")
end
