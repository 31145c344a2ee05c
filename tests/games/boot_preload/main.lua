-- The networking library is preloaded and loads without the installed copy.
local t = require("testlib")
package.path = ""
package.cpath = ""
local http = require("socket.http")
t.eq(type(http.request), "function")
t.eq(package.loaded["socket.http"], http)
t.eq(type(require("socket").tcp), "function")
t.eq(type(require("mime").b64), "function")
t.eq((require("mime").b64("jarn")), "amFybg==")
t.eq(type(require("ltn12").pump.all), "function")
t.eq(require("socket.url").escape("a b"), "a%20b")
t.eq(type(require("socket.smtp").send), "function")
t.eq(type(require("socket.ftp").get), "function")
t.eq(type(require("socket.tp").connect), "function")
t.eq(package.preload["socket.headers"], nil)
t.finish()
