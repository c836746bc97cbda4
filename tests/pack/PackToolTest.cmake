# Runs varkelo-pack on word-list folders made here and checks that a good
# folder packs, and that each bad one stops the build with the file, the
# line and the reason, leaving no output behind.
#   cmake -DPACK=<varkelo-pack> -DWORK=<scratch dir> -P PackToolTest.cmake

file(REMOVE_RECURSE "${WORK}")

function(make_folder name eword pmean pword emean)
    file(MAKE_DIRECTORY "${WORK}/${name}")
    foreach(list eword pmean pword emean)
        file(WRITE "${WORK}/${name}/${list}" "${${list}}")
    endforeach()
endfunction()

function(expect_pack name expected_status expected_message)
    set(output "${WORK}/${name}.cpp")
    execute_process(COMMAND "${PACK}" "${WORK}/${name}" "${output}"
                    RESULT_VARIABLE status ERROR_VARIABLE message OUTPUT_QUIET)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "${name}: exit status ${status}, expected ${expected_status}: ${message}")
    endif()
    if(expected_status EQUAL 0)
        if(NOT EXISTS "${output}")
            message(FATAL_ERROR "${name}: no output written")
        endif()
        return()
    endif()
    string(FIND "${message}" "${expected_message}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${name}: expected \"${expected_message}\" in: ${message}")
    endif()
    if(EXISTS "${output}" OR EXISTS "${output}.tmp")
        message(FATAL_ERROR "${name}: a partial output was left behind")
    endif()
endfunction()

string(ASCII 10 LF)
string(ASCII 13 CR)
string(ASCII 9 TAB)
make_folder(good "A${LF}Tea ${LF}" "x${LF}${LF}" "y${LF}" "z${LF}")
make_folder(pair "A${LF}B${LF}" "x${LF}" "y${LF}" "z${LF}")
make_folder(crlf "A${LF}" "x${LF}" "y${CR}${LF}" "z${CR}${LF}")
make_folder(tab "A${LF}" "x${LF}" "y${LF}" "one${LF}two${TAB}three${LF}")
make_folder(missing "A${LF}" "x${LF}" "y${LF}" "z${LF}")
file(REMOVE "${WORK}/missing/emean")

expect_pack(good 0 "")
expect_pack(pair 1 "/pair/eword:2: entry has no partner in pmean")
expect_pack(crlf 1 "/crlf/pword:1: carriage return")
expect_pack(tab 1 "/tab/emean:2: control character U+0009")
expect_pack(missing 1 "/missing/emean: cannot be read")

# A failed run must not touch an output that an earlier good run wrote.
file(COPY_FILE "${WORK}/good.cpp" "${WORK}/pair.cpp")
execute_process(COMMAND "${PACK}" "${WORK}/pair" "${WORK}/pair.cpp" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
file(SHA256 "${WORK}/good.cpp" before)
file(SHA256 "${WORK}/pair.cpp" after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "a failed run changed an existing output")
endif()
