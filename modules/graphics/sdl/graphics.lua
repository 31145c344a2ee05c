-- graphics.lua: script functions of jarn.graphics built on its native ones.
-- Runs once in every Lua state that opens the module. The build puts the
-- built-in font into it as base64 text.

do
	-- The built-in TrueType font, "Vera.ttf".
	local vera_ttf_b64 = [[
@VERA_TTF@]]

	-- A number in place of a font names a size of the built-in font, which
	-- is decoded anew for every font made from it.
	local function builtin(font, size)
		if type(font) == "number" then
			return jarn.filesystem.newFileData(vera_ttf_b64, "Vera.ttf", "base64"), font
		end
		return font, size
	end

	function jarn.graphics.newFont(font, size)
		font, size = builtin(font, size)
		return jarn.graphics.newFont1(font, size)
	end

	function jarn.graphics.setFont(font, size)
		font, size = builtin(font, size)
		return jarn.graphics.setFont1(font, size)
	end

	local function ensure_font()
		if not jarn.graphics.getFont() then
			jarn.graphics.setFont(12)
		end
	end

	-- The first print sets the built-in font at size 12 when there is no
	-- font yet, then hands printing to the native function for good.
	function jarn.graphics.print(...)
		ensure_font()
		jarn.graphics.print1(...)
		jarn.graphics.print = jarn.graphics.print1
	end

	function jarn.graphics.printf(...)
		ensure_font()
		jarn.graphics.printf1(...)
		jarn.graphics.printf = jarn.graphics.printf1
	end
end
