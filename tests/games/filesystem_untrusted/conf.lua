function jarn.conf(t) t.modules.graphics = false end
