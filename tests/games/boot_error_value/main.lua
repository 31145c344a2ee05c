-- A non-string error value is shown through tostring; the error handler
-- does not fail on it.
function jarn.update()
	error(setmetatable({}, { __tostring = function() return "a table error" end }))
end
