# The Debian package that CPack builds: its control data, its file list, the
# tree it unpacks to, and what lintian, Debian's package checker, says.
#   cmake -DBUILD=<build dir> -DICONS=<data/icons> -DICON_LOOKUP=<IconThemeLookup> -DVERSION=<x.y>
#         -DWORK=<scratch dir> -P PackageTest.cmake

include("${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake")

file(REMOVE_RECURSE "${WORK}")
expect_success(cpack -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}")
file(GLOB packages "${WORK}/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    fail("expected one package in ${WORK}, found: ${packages}")
endif()

function(field name out)
    execute_process(COMMAND dpkg-deb --field "${packages}" ${name} OUTPUT_VARIABLE value
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
field(Package package)
field(Version version)
field(Architecture arch)
if(NOT package STREQUAL "varkelo" OR NOT version STREQUAL "${VERSION}-1" OR NOT arch STREQUAL architecture)
    fail("control data: Package ${package}, Version ${version}, Architecture ${arch}")
endif()

field(Depends depends)
foreach(needed libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins
               fonts-noto-core fonts-dejavu-core)
    if(NOT depends MATCHES "(^|[ ,|])${needed}( |,|$)")
        fail("Depends lacks ${needed}: ${depends}")
    endif()
endforeach()
# The running copy's socket is the C library's: QtNetwork and the libraries
# it loads would cost every start memory and linking time.
if(depends MATCHES "(^|[ ,|])libqt6network6( |,|$)")
    fail("Depends holds libqt6network6: ${depends}")
endif()
# Every dependency names a real Debian package at a version that exists:
# the machine that built the package satisfies them all.
file(WRITE "${WORK}/control" "Source: varkelo\n")
expect_success(dpkg-checkbuilddeps -d "${depends}" "${WORK}/control")

set(fonts_link "etc/fonts/conf.d/65-varkelo-fonts.conf -> /usr/share/fontconfig/conf.avail/65-varkelo-fonts.conf")
execute_process(COMMAND dpkg-deb --contents "${packages}" OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${contents}")
foreach(line IN LISTS lines)
    if(line AND NOT line MATCHES "^[-dl][-rwxs]+ root/root ")
        fail("not owned by root: ${line}")
    endif()
    if(NOT line MATCHES " \\./(.*)$")
        continue()
    endif()
    set(path "${CMAKE_MATCH_1}")
    if(NOT path STREQUAL "" AND NOT path MATCHES "^usr/" AND NOT path MATCHES "^etc/(fonts/(conf\\.d/)?)?$"
       AND NOT path STREQUAL "${fonts_link}")
        fail("outside /usr: ${line}")
    endif()
endforeach()
# The font aliases are on for fontconfig: linked into its conf.d.
if(NOT contents MATCHES " \\./${fonts_link}\n")
    fail("no link etc/fonts/conf.d/65-varkelo-fonts.conf to the installed aliases:\n${contents}")
endif()

expect_success(dpkg-deb -x "${packages}" "${WORK}/root")
check_installed_tree("${WORK}/root/usr" "${ICONS}")

# Every lintian override says why, in a comment just above it.
file(STRINGS "${WORK}/root/usr/share/lintian/overrides/varkelo" overrides)
set(explained FALSE)
foreach(line IN LISTS overrides)
    if(line MATCHES "^#")
        set(explained TRUE)
    elseif(line STREQUAL "")
        set(explained FALSE)
    elseif(NOT explained)
        fail("lintian override without a comment saying why: ${line}")
    endif()
endforeach()

# No error and no warning that is not overridden; notes (I:) are allowed.
execute_process(COMMAND lintian --fail-on error,warning "${packages}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    fail("lintian ${packages}: exit status ${status}\n${out}${err}")
endif()
