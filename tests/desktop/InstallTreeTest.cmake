# `cmake --install` into a scratch prefix gives a complete, valid tree.
#   cmake -DBUILD=<build dir> -DICONS=<data/icons> -DICON_LOOKUP=<IconThemeLookup> -DVERSION=<x.y>
#         -DWORK=<scratch dir> -P InstallTreeTest.cmake

include("${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake")

file(REMOVE_RECURSE "${WORK}")
expect_success("${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix")
check_installed_tree("${WORK}/prefix" "${ICONS}")

# Starting at log-in stays the user's choice: nothing goes to an autostart folder.
file(GLOB_RECURSE autostart "${WORK}/*/autostart/*")
if(autostart)
    fail("installed into an autostart folder: ${autostart}")
endif()
