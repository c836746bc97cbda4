# Shared by the install and package tests: what an installed Varkelo holds
# under its prefix, and the checks every installed tree must pass.

set(APP_ID org.varkelo.Varkelo)

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

# Runs a command and fails with its output unless it exits with status 0.
function(expect_success)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        fail("${ARGN}: exit status ${status}\n${out}${err}")
    endif()
endfunction()

# The width and height that the PNG header of `file` declares.
function(png_size file width height)
    file(READ "${file}" header LIMIT 24 HEX)
    if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452")
        fail("${file}: not a PNG image")
    endif()
    string(SUBSTRING "${header}" 32 8 w)
    string(SUBSTRING "${header}" 40 8 h)
    math(EXPR w "0x${w}")
    math(EXPR h "0x${h}")
    set(${width} ${w} PARENT_SCOPE)
    set(${height} ${h} PARENT_SCOPE)
endfunction()

# The sizes that the hicolor icon theme lists and a software centre asks for.
set(THEME_ICON_SIZES 16 22 24 32 48 64 128 256)

# Fails unless `key` in the [`group`] of the desktop entry `file` is
# `expected` (empty: the key is absent).
function(expect_entry_value file group key expected)
    file(STRINGS "${file}" lines)
    set(in_group FALSE)
    set(value "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\\[(.*)\\]$")
            set(in_group FALSE)
            if(CMAKE_MATCH_1 STREQUAL group)
                set(in_group TRUE)
            endif()
        elseif(in_group AND line MATCHES "^${key}=(.*)$")
            set(value "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(NOT value STREQUAL expected)
        fail("${file}: [${group}] ${key}=${value}, expected \"${expected}\"")
    endif()
endfunction()

# Checks the tree under `prefix` (the folder holding bin/ and share/).
# `icons` is the source folder of the program icon.
function(check_installed_tree prefix icons)
    foreach(path bin/varkelo libexec/varkelo/varkelo-window bin/varkelo-lookup bin/varkelo-pack
                 share/applications/${APP_ID}.desktop
                 share/metainfo/${APP_ID}.metainfo.xml share/varkelo/${APP_ID}.desktop
                 share/fontconfig/conf.avail/65-varkelo-fonts.conf
                 share/doc/varkelo/copyright share/doc/varkelo/changelog.Debian.gz)
        if(NOT EXISTS "${prefix}/${path}")
            fail("${prefix}/${path} was not installed")
        endif()
    endforeach()

    # The front that every start runs loads no Qt: a second start hands off without it.
    execute_process(COMMAND readelf --dynamic "${prefix}/bin/varkelo" OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
    if(dynamic MATCHES "NEEDED[^\n]*libQt")
        fail("${prefix}/bin/varkelo must load no Qt:\n${dynamic}")
    endif()

    # The drawn image of each theme size, in the folder of its size, and
    # nothing else: a folder that the theme's index does not list is never
    # searched.
    set(expected_icons "")
    foreach(size IN LISTS THEME_ICON_SIZES)
        set(installed "${prefix}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
        list(APPEND expected_icons "${installed}")
        if(NOT EXISTS "${installed}")
            fail("${installed} was not installed")
        endif()
        png_size("${installed}" width height)
        if(NOT width EQUAL size OR NOT height EQUAL size)
            fail("${installed} is ${width} x ${height} pixels")
        endif()
        file(SHA256 "${installed}" installed_hash)
        file(SHA256 "${icons}/varkelo-${size}.png" drawn_hash)
        if(NOT installed_hash STREQUAL drawn_hash)
            fail("${installed} is not ${icons}/varkelo-${size}.png")
        endif()
    endforeach()
    file(GLOB_RECURSE installed_icons "${prefix}/share/icons/*")
    list(SORT expected_icons)
    list(SORT installed_icons)
    if(NOT installed_icons STREQUAL expected_icons)
        fail("icons installed: ${installed_icons}\nexpected: ${expected_icons}")
    endif()
    # Found by name in every size, as a launcher or a dock looks it up in
    # the theme that hicolor-icon-theme installs.
    expect_success("${ICON_LOOKUP}" /usr/share/icons/hicolor/index.theme "${prefix}/share/icons/hicolor" ${APP_ID}
                   ${THEME_ICON_SIZES})

    set(entry "${prefix}/share/applications/${APP_ID}.desktop")
    set(autostart "${prefix}/share/varkelo/${APP_ID}.desktop")
    expect_success(desktop-file-validate "${entry}")
    expect_success(desktop-file-validate "${autostart}")
    expect_entry_value("${entry}" "Desktop Entry" Exec "varkelo")
    # The action a desktop offers beside the launcher, and that users bind to a key.
    expect_entry_value("${entry}" "Desktop Entry" Actions "LookUpSelection;")
    expect_entry_value("${entry}" "Desktop Action LookUpSelection" Exec "varkelo --lookup-selection")
    expect_entry_value("${autostart}" "Desktop Entry" Exec "varkelo /startup")
    expect_entry_value("${autostart}" "Desktop Entry" Actions "")
    foreach(file IN ITEMS "${entry}" "${autostart}")
        file(STRINGS "${file}" icon REGEX "^Icon=")
        if(NOT icon STREQUAL "Icon=${APP_ID}")
            fail("${file}: ${icon} names no installed icon")
        endif()
    endforeach()

    expect_success(appstreamcli validate --no-net "${prefix}/share/metainfo/${APP_ID}.metainfo.xml")
    expect_success(appstreamcli validate-tree --no-net "${prefix}")
    expect_success("${prefix}/bin/varkelo-lookup" --help)
    check_man_page("${prefix}/share/man/man1/varkelo.1.gz" "varkelo - dictionary" "/startup")
    check_man_page("${prefix}/share/man/man1/varkelo-lookup.1.gz" "varkelo-lookup - look words up" "--pashto")
    expect_success("${prefix}/bin/varkelo-pack" --help)
    check_man_page("${prefix}/share/man/man1/varkelo-pack.1.gz" "varkelo-pack - make a dictionary image" "VARKELO_DICTIONARY")
endfunction()

# The man page renders without a warning from man or groff, dated and
# versioned for the release, and names `topic`.
function(check_man_page page name_line topic)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 LC_ALL=C.UTF-8
                            man --warnings -E UTF-8 -l "${page}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
        fail("man -l ${page}: exit status ${status}\n${warnings}")
    endif()
    string(FIND "${text}" "${name_line}" name_at)
    string(FIND "${text}" "${topic}" topic_at)
    if(name_at EQUAL -1 OR topic_at EQUAL -1 OR NOT text MATCHES "Varkelo ${VERSION} +[0-9-]+ ")
        fail("${page} lacks \"${name_line}\", \"${topic}\" or the version ${VERSION}:\n${text}")
    endif()
endfunction()
