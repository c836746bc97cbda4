# varkelo-lookup-embed refuses a bad word-list folder with the file, the
# line and the reason, and leaves no output behind.
#   cmake -DEMBED=<varkelo-lookup-embed> -DWORK=<scratch dir> -P EmbedToolTest.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/bad")
string(ASCII 10 LF)
file(WRITE "${WORK}/bad/eword" "A${LF}B${LF}")
file(WRITE "${WORK}/bad/pmean" "x${LF}y${LF}")
file(WRITE "${WORK}/bad/pword" "p${LF}q${LF}")
file(WRITE "${WORK}/bad/emean" "e${LF}")
file(WRITE "${WORK}/out.cpp" "previous output")

execute_process(COMMAND "${EMBED}" "${WORK}/bad" "${WORK}/out.cpp"
                RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status}, expected 1: ${message}")
endif()
string(FIND "${message}" "bad/pword:2: entry has no partner in emean" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the message does not name the file, the line and the reason: ${message}")
endif()
file(READ "${WORK}/out.cpp" kept)
if(NOT kept STREQUAL "previous output" OR EXISTS "${WORK}/out.cpp.tmp")
    message(FATAL_ERROR "the earlier output was touched or a partial file was left")
endif()
