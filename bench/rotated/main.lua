package.path = "../?.lua;" .. package.path
local frames = tonumber(os.getenv("BENCH_FRAMES") or "300")
dofile(os.getenv("BENCH_DIR") .. "/scene.lua").run("rotated", frames)
