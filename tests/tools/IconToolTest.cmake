# The icons in data/icons are what tools/icon draws today: the tool writes
# the same files, no other, and each image shows the same picture, as
# varkelo-image-compare judges it. Not the same bytes: antialiased drawing
# differs in its last bits between CPUs and build types.
#   cmake -DTOOL=<varkelo-icon> -DCOMPARE=<varkelo-image-compare> -DICONS=<data/icons> -DWORK=<scratch dir>
#         -P IconToolTest.cmake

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
    execute_process(COMMAND "${COMPARE}" "${ICONS}/${name}" "${WORK}/${name}" RESULT_VARIABLE status ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ICONS}/${name} differs from what ${TOOL} draws: run it again into ${ICONS}\n${err}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
