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

	local function new_font(font, size)
		font, size = builtin(font, size)
		return jarn.graphics.newFont1(font, size)
	end

	local function set_font(font, size)
		font, size = builtin(font, size)
		return jarn.graphics.setFont1(font, size)
	end

	-- `f` as a function the game calls: an error of f, or of a native
	-- function it called, is raised again at the game's line that made the
	-- call, keeping its text and losing this script's position. `after`,
	-- when given, runs once `f` has succeeded.
	local function at_caller(f, after)
		return function(...)
			local ok, result = pcall(f, ...)
			if not ok then
				if type(result) == "string" then
					local bare, own = string.gsub(result, '^%[string "graphics%.lua"%]:%d+: ', "")
					if own > 0 then
						error(bare, 2)
					end
				end
				error(result, 0)
			end
			if after then
				after()
			end
			return result
		end
	end

	jarn.graphics.newFont = at_caller(new_font)
	jarn.graphics.setFont = at_caller(set_font)

	local function ensure_font()
		if not jarn.graphics.getFont() then
			jarn.graphics.setFont(12)
		end
	end

	-- The first print sets the built-in font at size 12 when there is no
	-- font yet, then hands printing to the native function for good.
	local function print_first(...)
		ensure_font()
		jarn.graphics.print1(...)
	end

	local function printf_first(...)
		ensure_font()
		jarn.graphics.printf1(...)
	end

	jarn.graphics.print = at_caller(print_first, function()
		jarn.graphics.print = jarn.graphics.print1
	end)
	jarn.graphics.printf = at_caller(printf_first, function()
		jarn.graphics.printf = jarn.graphics.printf1
	end)
end
