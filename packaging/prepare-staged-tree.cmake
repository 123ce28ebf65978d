# CPack runs this on the staged install before it packs it: every ELF file is
# stripped of its symbols and debug data (CMake strips only what it installs
# as targets; the plug-ins are copied as files), and the manual pages are
# compressed, as Debian's policy wants.
if(NOT CPACK_TEMPORARY_INSTALL_DIRECTORY)
    message(FATAL_ERROR "no staged tree")
endif()
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})

file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)
foreach(file IN LISTS files)
    if(IS_SYMLINK ${file})
        continue()
    endif()
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${CPACK_VARDECK_STRIP} --strip-unneeded --remove-section=.comment
            --remove-section=.note ${file} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

file(GLOB_RECURSE manpages LIST_DIRECTORIES false ${root}/*/share/man/*)
foreach(page IN LISTS manpages)
    if(NOT page MATCHES "\\.gz$" AND NOT IS_SYMLINK ${page})
        execute_process(COMMAND ${CPACK_VARDECK_GZIP} -9 -n -f ${page} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
