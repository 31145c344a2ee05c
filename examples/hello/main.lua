-- Hello world: jarn calls jarn.draw every frame, after clearing the screen.
-- Run it with: make run GAME=examples/hello   (escape quits)

function jarn.load()
	jarn.graphics.setBackgroundColor(30, 40, 60)
end

function jarn.draw()
	jarn.graphics.print("Hello, world!", 110, 100)
	jarn.graphics.print("escape quits", 120, 130)
end

function jarn.keypressed(key)
	if key == "escape" then
		jarn.event.push("q")
	end
end
