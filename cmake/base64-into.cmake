# Writes a copy of a script with files put into it as base64 text, in lines
# of 72 characters. Called as:
#   cmake -DIN=template -DOUT=file "-DFILES=TOKEN=path|TOKEN=path" [-DCRLF=1] -P base64-into.cmake
# Each @TOKEN@ of the template is replaced by the encoding of its file;
# with CRLF set every line of the result ends in a carriage return and a
# line feed.
file(READ "${IN}" content)
string(REPLACE "|" ";" pairs "${FILES}")
foreach(pair ${pairs})
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} token)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${pair}" ${start} -1 path)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} is missing")
    endif()
    execute_process(COMMAND base64 -w 72 "${path}" OUTPUT_VARIABLE encoded RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
        message(FATAL_ERROR "Could not encode ${path} with base64")
    endif()
    string(REPLACE "@${token}@" "${encoded}" content "${content}")
endforeach()
if(CRLF)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
endif()
file(WRITE "${OUT}.tmp" "${content}")
file(RENAME "${OUT}.tmp" "${OUT}")
