# Reads the RTF that our writer makes for a meaning panel with Debian's
# independent RTF reader, unrtf, and checks what it finds: the text, as
# plain text (where a reader without Unicode shows one '?' per Pashto
# letter), and the Pashto letters, fonts, sizes and colours through its
# HTML output.
#   cmake -DSAMPLE=<varkelo_rtf_panel_sample> -DUNRTF=<unrtf> -DWORK=<scratch dir> -P UnrtfPanelTest.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(rtf "${WORK}/panel.rtf")
execute_process(COMMAND "${SAMPLE}" "${rtf}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the sample writer failed: ${status}")
endif()
if(NOT UNRTF)
    message(FATAL_ERROR "unrtf is not installed (scripts/install-deps.sh installs it)")
endif()

function(read_with_unrtf format result)
    execute_process(COMMAND "${UNRTF}" "--${format}" "${rtf}" RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "unrtf --${format} failed (${status}): ${errors}")
    endif()
    set(${result} "${output}" PARENT_SCOPE)
endfunction()

read_with_unrtf(text text)
string(FIND "${text}" "-----------------\n" body_start)
if(body_start EQUAL -1)
    message(FATAL_ERROR "no text body in unrtf's output:\n${text}")
endif()
math(EXPR body_start "${body_start} + 18")
string(SUBSTRING "${text}" ${body_start} -1 body)
string(REGEX REPLACE "[ \n]+$" "" body "${body}")
set(expected "\nSharp {edge} \\\n\n\n???? ?????")
if(NOT body STREQUAL expected)
    message(FATAL_ERROR "unrtf --text read:\n[${body}]\nexpected:\n[${expected}]")
endif()

# The text must follow the <font> tags that give it its face, size and
# colour. unrtf opens one tag for each in the order the RTF sets them, an
# order that says nothing, so any order passes.
function(expect_text_in_fonts text)
    string(FIND "${html}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "unrtf --html lacks [${text}] in:\n${html}")
    endif()
    set(length 0)
    foreach(tag IN LISTS ARGN)
        string(LENGTH "${tag}" tag_length)
        math(EXPR length "${length} + ${tag_length}")
    endforeach()
    math(EXPR start "${at} - ${length}")
    if(start LESS 0)
        set(start 0)
        set(length ${at})
    endif()
    string(SUBSTRING "${html}" ${start} ${length} opening)
    foreach(tag IN LISTS ARGN)
        string(FIND "${opening}" "${tag}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "unrtf --html gives [${text}] without ${tag} right before it:\n${html}")
        endif()
    endforeach()
endfunction()

read_with_unrtf(html html)
expect_text_in_fonts("Sharp {edge} \\<br>" "<font face=\"Verdana\">" "<font size=\"4\">" "<font color=\"#800000\">")
expect_text_in_fonts("&#1578;&#1744;&#1586;&#1548;" "<font face=\"PashtoReshad\">" "<font size=\"3\">"
                     "<font color=\"#008000\">")
expect_text_in_fonts(" &#1707;&#1683;&#1606;&#1583;&#1740;<br>")
