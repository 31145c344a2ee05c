-- A non-string error value is shown through tostring; the error handler
-- does not fail on it.
function jarn.conf(t) t.modules.graphics = false end
function jarn.update()
	error(setmetatable({}, { __tostring = function() return "a table error" end }))
end
