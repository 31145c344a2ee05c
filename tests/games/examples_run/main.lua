print("the examples are run by the run file")
