# cmake --install: the program folder goes to <libdir>/vardeck (the
# executable, its user-interface library and the modules that library loads
# (the zip reader, the tag library), the decoder library and the shipped
# folders side by side, as in the build tree), and <bindir>/vardeck links to
# the executable there. The program finds its parts beside the executable's
# real path, and an installed program folder that cannot be written keeps the
# user's files in $XDG_CONFIG_HOME/vardeck.
include(GNUInstallDirs)

set(VARDECK_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/vardeck)
install(TARGETS vardeck vardeck_ui vardeck_skinzip vardeck_id3v2
        xaudio xaudio_devices xaudio-devices cdplayer
    RUNTIME DESTINATION ${VARDECK_INSTALL_DIR}
    LIBRARY DESTINATION ${VARDECK_INSTALL_DIR})
# What a third party needs to build plug-ins.
install(FILES ${PROJECT_SOURCE_DIR}/plugins/include/vardeck/winamp_plugin.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vardeck)
install(FILES ${PROJECT_SOURCE_DIR}/doc/vardeck.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(folder Skins Presets Icons Plugins)
    install(DIRECTORY ${VARDECK_PROGRAM_DIR}/${folder} DESTINATION ${VARDECK_INSTALL_DIR} OPTIONAL)
endforeach()

# The link is relative, so a staged install (DESTDIR, --prefix) works as well.
file(RELATIVE_PATH vardeck_link_target /${CMAKE_INSTALL_BINDIR} /${VARDECK_INSTALL_DIR}/vardeck)
install(CODE "
    set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bindir}\")
    file(REMOVE \"\${bindir}/vardeck\")
    file(CREATE_LINK \"${vardeck_link_target}\" \"\${bindir}/vardeck\" SYMBOLIC)
    message(STATUS \"Installing: \${bindir}/vardeck -> ${vardeck_link_target}\")
")
