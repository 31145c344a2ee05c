print("not the game to package")
