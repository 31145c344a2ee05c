-- The built-in no-game screen, run as a game so that its frames can be
-- counted: its own callbacks and configuration, through the real main loop.
jarn.nogame()
