-- Hello world: jarn calls jarn.draw every frame, after clearing the screen.
-- Run it with: make run GAME=examples/hello   (escape quits)

function jarn.load()
	jarn.graphics.setBackgroundColor(30, 40, 60)
end

function jarn.draw()
	-- Centred across the screen's width: printf wraps and aligns text.
	local width = jarn.graphics.getWidth()
	jarn.graphics.printf("Hello, world!", 0, 100, width, "center")
	jarn.graphics.printf("escape quits", 0, 130, width, "center")
end

function jarn.keypressed(key)
	if key == "escape" then
		jarn.event.push("q")
	end
end
