# Scripts stored as text and compiled into the engine.
#
#   jarn_embed_script(KEY boot CHUNK boot.lua FILE path [DEPENDS generator...])
#
# adds the script to the engine; jarn_write_script_table() at the end of the
# top-level list writes the table the engine looks scripts up in.
#
# The build step each script gets runs this same file as a script:
#   cmake -DIN=file -DOUT=file.cpp -DSYMBOL=name -P Embed.cmake
# which turns the text into a C++ source holding it as a byte array.
if(CMAKE_SCRIPT_MODE_FILE)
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
    return()
endif()

set_property(GLOBAL PROPERTY JARN_SCRIPT_KEYS "")

function(jarn_embed_script)
    cmake_parse_arguments(E "" "KEY;CHUNK;FILE" "DEPENDS" ${ARGN})
    # A relative path is the calling list's own folder's.
    get_filename_component(E_FILE "${E_FILE}" ABSOLUTE)
    string(MAKE_C_IDENTIFIER "jarn_script_${E_KEY}" symbol)
    set(out "${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -DIN=${E_FILE} -DOUT=${out} -DSYMBOL=${symbol}
                -P ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
        DEPENDS "${E_FILE}" ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake ${E_DEPENDS}
        COMMENT "Embedding ${E_CHUNK}"
        VERBATIM)
    target_sources(jarn_engine PRIVATE "${out}")
    # A script embedded from a module's own list: the rule lives in that
    # directory, so a target there makes sure it runs before the engine.
    if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL PROJECT_SOURCE_DIR)
        add_custom_target(${symbol}_source DEPENDS "${out}")
        add_dependencies(jarn_engine ${symbol}_source)
    endif()
    set_property(GLOBAL APPEND PROPERTY JARN_SCRIPT_KEYS "${E_KEY}|${E_CHUNK}|${symbol}")
endfunction()

function(jarn_write_script_table)
    get_property(entries GLOBAL PROPERTY JARN_SCRIPT_KEYS)
    set(decls "")
    set(rows "")
    set(count 0)
    foreach(entry ${entries})
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 key)
        list(GET parts 1 chunk)
        list(GET parts 2 symbol)
        string(APPEND decls "extern const char ${symbol}[];\nextern const size_t ${symbol}_size;\n")
        string(APPEND rows "    {\"${key}\", \"${chunk}\", ${symbol}, ${symbol}_size},\n")
        math(EXPR count "${count} + 1")
    endforeach()
    set(out "${CMAKE_BINARY_DIR}/embedded/script_table.cpp")
    file(WRITE "${out}.tmp"
        "#include \"scripts.h\"\n${decls}\nnamespace jarn {\n"
        "extern const EmbeddedScript embeddedScriptTable[];\n"
        "extern const size_t embeddedScriptCount;\n"
        "const EmbeddedScript embeddedScriptTable[] = {\n${rows}    {nullptr, nullptr, nullptr, 0}};\n"
        "const size_t embeddedScriptCount = ${count};\n}\n")
    file(COPY_FILE "${out}.tmp" "${out}" ONLY_IF_DIFFERENT)
    target_sources(jarn_engine PRIVATE "${out}")
endfunction()

# A script with files put into it as base64 text (see base64-into.cmake):
#
#   jarn_base64_script(OUTPUT var TEMPLATE path FILES TOKEN=path... [CRLF])
#
# sets var to the generated script's path, for jarn_embed_script.
function(jarn_base64_script)
    cmake_parse_arguments(B "CRLF" "OUTPUT;TEMPLATE" "FILES" ${ARGN})
    get_filename_component(name "${B_TEMPLATE}" NAME)
    set(out "${CMAKE_BINARY_DIR}/generated/${name}")
    set(paths "")
    foreach(pair ${B_FILES})
        string(REGEX REPLACE "^[^=]*=" "" path "${pair}")
        list(APPEND paths "${path}")
    endforeach()
    string(REPLACE ";" "|" files "${B_FILES}")
    set(crlf 0)
    if(B_CRLF)
        set(crlf 1)
    endif()
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/generated")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -DIN=${B_TEMPLATE} -DOUT=${out} "-DFILES=${files}" -DCRLF=${crlf}
                -P ${PROJECT_SOURCE_DIR}/cmake/base64-into.cmake
        DEPENDS "${B_TEMPLATE}" ${paths} ${PROJECT_SOURCE_DIR}/cmake/base64-into.cmake
        COMMENT "Writing ${name} with its base64 files"
        VERBATIM)
    set(${B_OUTPUT} "${out}" PARENT_SCOPE)
endfunction()
