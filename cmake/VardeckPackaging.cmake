# What an install shows the desktop (the desktop entry, the program's icon in
# the hicolor theme at several sizes, AppStream metadata) and the documents a
# Debian package carries; then the Debian package of the whole install,
# made by CPack from the build tree:
#   cmake --build build && (cd build && cpack -G DEB)
include(GNUInstallDirs)

# The release that PROJECT_VERSION names.
set(VARDECK_RELEASE_DATE 2027-01-04)
set(VARDECK_PACKAGE_MAINTAINER "Vardeck developers <vardeck@example.org>" CACHE STRING
    "Maintainer field of the Debian package: a name and a mail address")
set(VARDECK_APPSTREAM_ID io.github.vardeck.vardeck)
set(VARDECK_ICON_SIZES 16 22 24 32 48 64 128 256)

set(packaging_out ${CMAKE_BINARY_DIR}/packaging)

# The program's icon, drawn by the build tool that draws the shipped icons.
set(theme_icons)
foreach(size IN LISTS VARDECK_ICON_SIZES)
    list(APPEND theme_icons ${packaging_out}/hicolor/${size}x${size}/apps/vardeck.png)
endforeach()
add_custom_command(
    OUTPUT ${theme_icons}
    COMMAND vardeck_mkicons --hicolor ${packaging_out}/hicolor ${VARDECK_ICON_SIZES}
    DEPENDS vardeck_mkicons
    COMMENT "Drawing the program's icon for the hicolor theme")
add_custom_target(vardeck_theme_icons ALL DEPENDS ${theme_icons})

configure_file(${PROJECT_SOURCE_DIR}/packaging/vardeck.metainfo.xml.in
    ${packaging_out}/${VARDECK_APPSTREAM_ID}.metainfo.xml @ONLY)

# A native package's changelog: Debian's format, compressed without a time
# stamp so that the same tree gives the same package.
execute_process(COMMAND date -u -R -d "${VARDECK_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE VARDECK_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging_out}/changelog @ONLY)
find_program(VARDECK_GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT ${packaging_out}/changelog.gz
    COMMAND ${VARDECK_GZIP} -9 -n -k -f ${packaging_out}/changelog
    DEPENDS ${packaging_out}/changelog
    COMMENT "Compressing the changelog")
add_custom_target(vardeck_changelog ALL DEPENDS ${packaging_out}/changelog.gz)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/vardeck.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${packaging_out}/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${packaging_out}/${VARDECK_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging_out}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The libraries the decoder loads only when first needed (dlopen, by these
# names): dpkg-shlibdeps cannot see them, so their packages are found here,
# as dpkg knows them, and added to what it computes for the linked ones.
set(loaded_libraries libmpg123.so.0 libsyn123.so.0 libfftw3f.so.3 libcurl.so.4)
set(loaded_packages)
foreach(soname IN LISTS loaded_libraries)
    find_library(VARDECK_LOADED_${soname} NAMES ${soname})
    set(owner "")
    if(VARDECK_LOADED_${soname})
        file(REAL_PATH ${VARDECK_LOADED_${soname}} library)
        execute_process(COMMAND dpkg-query -S ${library} OUTPUT_VARIABLE owner ERROR_QUIET
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        string(REGEX REPLACE "^([^:,]+).*" "\\1" owner "${owner}")
    endif()
    if(owner)
        list(APPEND loaded_packages ${owner})
    else()
        message(STATUS "Debian package: no package found for ${soname}; it is left out of Depends")
    endif()
endforeach()
list(REMOVE_DUPLICATES loaded_packages)
list(JOIN loaded_packages ", " loaded_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vardeck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Vardeck developers")
set(CPACK_PACKAGE_CONTACT ${VARDECK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classic, skinnable player for MPEG audio")
set(CPACK_PACKAGE_DESCRIPTION
    "Vardeck plays MPEG audio files (MPEG-1, 2 and 2.5, Layers I to III),\n"
    "M3U and PLS playlists and internet radio streams in a small window\n"
    "that wears skins, with a playlist window, an equalizer with presets, a\n"
    "spectrum display, a mixer, a tag editor, a file browser and a CD\n"
    "ripper. Media keys and desktop media widgets reach it through MPRIS.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VARDECK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${loaded_depends}")
set(CPACK_STRIP_FILES ON)
# Run on the staged tree before it is packed: strips what CMake does not
# (the plug-ins are copied as files) and compresses the manual pages.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/prepare-staged-tree.cmake)
set(CPACK_VARDECK_STRIP ${CMAKE_STRIP})
set(CPACK_VARDECK_GZIP ${VARDECK_GZIP})
include(CPack)
