# Run by CPack on the staged package: fontconfig reads only what
# /etc/fonts/conf.d holds, so the package links the installed aliases
# there, as Debian's font packages do.
set(aliases /usr/share/fontconfig/conf.avail/65-varkelo-fonts.conf)
if(NOT EXISTS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${aliases}")
    message(FATAL_ERROR "${aliases} is not in the package")
endif()
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/etc/fonts/conf.d")
file(CREATE_LINK "${aliases}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/etc/fonts/conf.d/65-varkelo-fonts.conf" SYMBOLIC)
