-- graphics.lua: script functions of jarn.graphics built on its native ones.
-- Runs once in every Lua state that opens the module.

do
end
