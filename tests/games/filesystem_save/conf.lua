function jarn.conf(t)
	t.identity = "fresh_save"
end
