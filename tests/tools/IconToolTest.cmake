# The icons in data/icons are what tools/icon draws today: the tool writes
# the same files, byte for byte, and no other.
#   cmake -DTOOL=<varkelo-icon> -DICONS=<data/icons> -DWORK=<scratch dir> -P IconToolTest.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${TOOL}" "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} ${WORK}: exit status ${status}\n${err}")
endif()
file(GLOB drawn RELATIVE "${WORK}" "${WORK}/*")
file(GLOB committed RELATIVE "${ICONS}" "${ICONS}/*")
if(NOT drawn STREQUAL committed)
    message(FATAL_ERROR "the tool draws ${drawn}; ${ICONS} holds ${committed}")
endif()
foreach(name IN LISTS drawn)
    file(SHA256 "${WORK}/${name}" drawn_hash)
    file(SHA256 "${ICONS}/${name}" committed_hash)
    if(NOT drawn_hash STREQUAL committed_hash)
        message(FATAL_ERROR "${ICONS}/${name} differs from what ${TOOL} draws: run it again into ${ICONS}")
    endif()
endforeach()
