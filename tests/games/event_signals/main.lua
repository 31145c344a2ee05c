-- Signals that used to end the process: SIGHUP is a quit like SIGTERM, and
-- a pipe without a reader makes the write fail instead of ending the game.
-- The game writes what it sees to a report file; its standard output may be
-- gone.
local case = os.getenv("JARN_SIGNAL_CASE")
local report = assert(io.open(os.getenv("JARN_SIGNAL_REPORT"), "a"))
report:setvbuf("line")

local function say(text)
	report:write(text, "\n")
end

function jarn.quit()
	say("quit")
end

local function failed(err)
	say("write failed: " .. tostring(err))
	jarn.event.push("q")
end

local steps = {}

function steps.hup()
	say("running")
	steps.hup = function() end
end

function steps.stuck()
	say("running")
	while true do end
end

-- The reader may take a moment to go: until then the writes land in the pipe.
function steps.stdout()
	local ok, err = io.stdout:write("line\n")
	if ok then ok, err = io.stdout:flush() end
	if not ok then
		failed(err)
		steps.stdout = function() end
	end
end

function steps.popen()
	steps.popen = function() end
	-- SIGPIPE is not ignored in what the game starts (bit 13 of SigIgn).
	local status = io.popen("grep '^SigIgn:' /proc/self/status"):read("*a")
	local mask = tonumber(status:match("SigIgn:%s*(%x+)"), 16)
	if mask and math.floor(mask / 4096) % 2 == 0 then
		say("the child has the usual SIGPIPE")
	else
		say("the child ignores SIGPIPE: " .. status)
	end
	local pipe = io.popen("exec true", "w")
	local block = string.rep("x", 65536)
	local ok, err = true, nil
	-- The first blocks fill the pipe until the reader has gone.
	for _ = 1, 64 do
		ok, err = pipe:write(block)
		if ok then ok, err = pipe:flush() end
		if not ok then break end
	end
	pipe:close()
	if ok then
		say("every write went through")
		jarn.event.push("q")
	else
		failed(err)
	end
end

function jarn.update(dt)
	steps[case]()
end
