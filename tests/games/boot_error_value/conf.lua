-- No screen: the error handler only prints.
function jarn.conf(t) t.modules.graphics = false end
