function jarn.conf(t)
	t.identity = "killed"
end
