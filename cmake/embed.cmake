# Turns a text file into a C++ source holding it as a byte array.
# Called as: cmake -DIN=file -DOUT=file.cpp -DSYMBOL=name -P embed.cmake
file(READ "${IN}" content HEX)
string(LENGTH "${content}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${content}")
file(WRITE "${OUT}.tmp"
    "#include <cstddef>\n"
    "extern const char ${SYMBOL}[];\n"
    "extern const size_t ${SYMBOL}_size;\n"
    "const char ${SYMBOL}[] = {${bytes} '\\0'};\n"
    "const size_t ${SYMBOL}_size = ${size};\n")
file(RENAME "${OUT}.tmp" "${OUT}")
