-- Checks for behaviour tests. A test game requires this, runs its checks in
-- main.lua (or later) and calls t.finish(): it prints PASS and lets the
-- program end normally, or prints every failure and exits with status 1.
local t = { failures = 0 }

local function show(v)
	if type(v) == "string" then return string.format("%q", v) end
	return tostring(v)
end

function t.fail(msg)
	t.failures = t.failures + 1
	print("FAIL: " .. msg .. "\n" .. debug.traceback("", 2))
end

function t.ok(cond, msg)
	if not cond then t.fail(msg or "expected a true value") end
	return cond
end

function t.eq(actual, expected, msg)
	if actual ~= expected then
		t.fail((msg or "values differ") .. ": got " .. show(actual) .. ", expected " .. show(expected))
		return false
	end
	return true
end

function t.near(actual, expected, tolerance, msg)
	if type(actual) ~= "number" or math.abs(actual - expected) > tolerance then
		t.fail((msg or "values differ") .. ": got " .. show(actual) .. ", expected " .. show(expected))
	end
end

-- Every number of the list `actual` near the one at its place in `expected`;
-- the two lists must be as long.
function t.near_each(actual, expected, tolerance, msg)
	msg = msg or "lists differ"
	if not t.eq(#actual, #expected, msg .. ": count") then return end
	for i = 1, #expected do
		t.near(actual[i], expected[i], tolerance, msg .. " #" .. i)
	end
end

-- f(...) must raise exactly `message` (the whole error text).
function t.raises(message, f, ...)
	local ok, err = pcall(f, ...)
	if ok then
		t.fail("expected the error " .. show(message) .. ", none was raised")
	elseif err ~= message then
		t.fail("wrong error: got " .. show(err) .. ", expected " .. show(message))
	end
end

-- f(...) must raise an error whose text matches the Lua pattern.
function t.raises_match(pattern, f, ...)
	local ok, err = pcall(f, ...)
	if ok then
		t.fail("expected an error matching " .. show(pattern) .. ", none was raised")
	elseif type(err) ~= "string" or not string.find(err, pattern) then
		t.fail("wrong error: got " .. show(err) .. ", expected a match of " .. show(pattern))
	end
end

-- Ends the test: PASS, or the failures and exit status 1.
function t.finish()
	if t.failures > 0 then
		print(t.failures .. " check(s) failed")
		io.stdout:flush()
		os.exit(1)
	end
	jarn.run = function() end
	print("PASS")
	io.stdout:flush()
end

return t
