# `varkelo --help` and `varkelo --version` answer on standard output with
# success and start nothing: no display is reachable, so a program that
# went on to start Qt would fail.
#   cmake -DPROGRAM=<varkelo> -DVERSION=<x.y> -P ProgramInformationTest.cmake

function(check_answer argument expected_pattern)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
                "${PROGRAM}" "${argument}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
    if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "${expected_pattern}")
        message(FATAL_ERROR "varkelo ${argument}: status ${status}\nout: ${out}\nerr: ${err}")
    endif()
endfunction()

string(REPLACE "." "\\." version_pattern "${VERSION}")
check_answer(--help "^usage: varkelo \\[/startup\\] \\[--lookup TEXT \\| --lookup-selection\\]\n.*  /startup  .*  --lookup TEXT  .*  --lookup-selection  ")
check_answer(--version "^varkelo ${version_pattern}\n$")
# A launcher that leaves the grouping quotes in means the same.
check_answer("\"--version\"" "^varkelo ${version_pattern}\n$")

# A wrong command line is refused with status 2 and a message on standard
# error, also before Qt starts.
function(check_refusal expected_pattern)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
    if(NOT status EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "${expected_pattern}")
        message(FATAL_ERROR "${ARGN}: status ${status}\nout: ${out}\nerr: ${err}")
    endif()
endfunction()

check_refusal("^varkelo: .*--lookup.*\nTry 'varkelo --help'" "${PROGRAM}" --lookup)
check_refusal("^varkelo: .*\nTry 'varkelo --help'" "${PROGRAM}" --lookup word --lookup-selection)
check_refusal("^varkelo: .*\nTry 'varkelo --help'" "${PROGRAM}" --lookup-selection stray)
# Bytes that are not UTF-8 (0xFF), which CMake cannot hold in an argument: printf writes them.
check_refusal("^varkelo: .*UTF-8.*\nTry 'varkelo --help'"
              sh -c "exec \"$0\" --lookup \"$(printf 'a\\377b')\"" "${PROGRAM}")
