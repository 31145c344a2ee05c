function jarn.conf(t)
	t.title = "Screen test"
end
