jarn._curthread:send("done", "child ran")
