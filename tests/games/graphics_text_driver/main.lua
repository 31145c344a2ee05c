print("the game ran")
jarn.event.push("q")
