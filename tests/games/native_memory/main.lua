-- Objects whose weight is native memory, one kind made every frame and
-- dropped at once: their proxies barely grow Lua's heap, yet the game stays
-- bounded without ever calling collectgarbage, because the collector is
-- told what each object holds. The run fragment runs the game once for
-- each maker; resident memory is read from /proc.
local t = require("testlib")
local g, img, snd, font, fs = jarn.graphics, jarn.image, jarn.sound, jarn.font, jarn.filesystem

local FRAMES = 300 -- frames of the maker
local GROWTH_MB = 10 -- growth of the peak allowed over them

-- The process's resident memory now and its peak so far, in MB.
local function residentMB()
	local f = assert(io.open("/proc/self/status"))
	local status = f:read("*a")
	f:close()
	local now = tonumber(string.match(status, "VmRSS:%s*(%d+) kB"))
	local peak = tonumber(string.match(status, "VmHWM:%s*(%d+) kB"))
	return now / 1024, peak / 1024
end

local vera = assert(io.open("/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf", "rb"))
local veraData = fs.newFileData(vera:read("*a"), "Vera.ttf")
vera:close()
local picture = img.newImageData(320, 240)
local bytes = string.rep("0123456789abcdef", 16384) -- 256 kB, one Lua string
local small = font.newRasterizer(veraData, 24)
local large = font.newRasterizer(veraData, 300)
local glyphs = font.newFontData(small)
local receiver

-- name and a function that makes one object of about 100 kB or more and
-- drops it
local makers = {
	{ "ImageData", function() img.newImageData(320, 240) end },
	{ "Image", function() g.newImage(picture) end },
	{ "SoundData", function() snd.newSoundData("long.ogg") end },
	{ "Vorbis Decoder", function() snd.newDecoder("tone.ogg") end },
	{ "ModPlug Decoder", function() snd.newDecoder("song.mod") end },
	{ "FileData", function() fs.newFileData(bytes, "bytes.bin") end },
	{ "GlyphData", function() font.newGlyphData(large, 87) end },
	{ "FontData", function() font.newFontData(small) end },
	{ "Font from FontData", function() g.newFont(glyphs) end },
	{ "Font from a file", function() g.newFont(veraData, 24) end },
	-- made here, taken out of its mailbox by a thread and dropped there
	{ "ImageData taken by a thread", function()
		if not receiver then
			receiver = jarn.thread.newThread("receiver", "receiver.lua")
			receiver:start()
		end
		receiver:send("picture", img.newImageData(320, 240))
	end },
}

-- This run's maker; past the last one there is nothing left to check.
local index = tonumber(os.getenv("NATIVE_MAKER") or "") or 1
if index > #makers then
	t.finish()
	return
end
local name, make = makers[index][1], makers[index][2]
local frame, start = 0, residentMB()

function jarn.update()
	make()
	frame = frame + 1
	if frame < FRAMES then return end
	local _, peak = residentMB()
	local grown = peak - start
	t.ok(grown < GROWTH_MB, string.format("%s: %.1f MB more after %d frames", name, grown, FRAMES))
	if receiver then
		receiver:send("picture", "stop")
		t.ok(receiver:demand("received") > 0, "the thread took pictures")
	end
	if t.failures > 0 then t.finish() end
	print(name .. ": bounded")
	jarn.event.push("q")
end
