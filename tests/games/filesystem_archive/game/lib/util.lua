local util = {}
function util.twice(x) return 2 * x end
return util
