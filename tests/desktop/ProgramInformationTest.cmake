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
