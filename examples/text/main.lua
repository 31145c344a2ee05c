-- Text: the built-in font at two sizes, wrapped and aligned paragraphs, and
-- a line you type into.
-- Run it with: make run GAME=examples/text   (type; backspace erases; escape quits)

local big, small
local typed = ""
local story = "A paragraph is wrapped at the width given to printf and aligned "
	.. "left, centre or right. Line feeds start new lines."

function jarn.load()
	big = jarn.graphics.newFont(24) -- a number means the built-in font at that size
	small = jarn.graphics.newFont(12)
end

function jarn.draw()
	local g = jarn.graphics
	local w = g.getWidth()

	g.setFont(big)
	local title = "Text"
	g.print(title, (w - big:getWidth(title)) / 2, 8) -- centred by its measured width

	g.setFont(small)
	g.printf(story, 10, 50, 140, "left")
	g.printf(story, 170, 50, 140, "right")

	-- Text keeps the colours of its font: to highlight it, draw behind it.
	g.setColor(40, 90, 160)
	g.rectangle("fill", 8, 196, w - 16, 20)
	g.print("> " .. typed .. "_", 12, 200)
end

function jarn.keypressed(key, unicode)
	if key == "escape" then
		jarn.event.push("q")
	elseif key == "backspace" then
		typed = string.sub(typed, 1, -2)
	elseif unicode and unicode >= 32 and unicode < 127 then
		typed = typed .. string.char(unicode)
	end
end
