-- Fails on line 2
error("failed on purpose")
