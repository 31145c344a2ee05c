function jarn.conf(t)
	t.identity = "full"
end
