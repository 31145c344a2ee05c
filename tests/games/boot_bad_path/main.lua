print("the game ran")
