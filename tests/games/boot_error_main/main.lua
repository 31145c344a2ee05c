local function inner()
	error("broken at 100%")
end

function jarn.load()
	inner()
end
