# Each target exports only its own folder's headers. For the folder a/b, the
# build tree holds include/a_b/a/b, a link to the folder, and include/a_b is
# the target's public include root: "a/b/file.h" resolves for the targets that
# link it and for no other, so an include that runs up a layer (to a target
# the including one does not link) fails to compile.
#
# vardeck_export_folder(<target> [FOLDER <folder>])  (default: the current one)
function(vardeck_export_folder target)
    cmake_parse_arguments(E "" "FOLDER" "" ${ARGN})
    if(NOT E_FOLDER)
        set(E_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${E_FOLDER})
    string(REPLACE "/" "_" root ${folder})
    set(base ${CMAKE_BINARY_DIR}/include/${root})
    if(NOT IS_SYMLINK ${base}/${folder})
        get_filename_component(parent ${base}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${E_FOLDER} ${base}/${folder} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${base})
    else()
        target_include_directories(${target} PUBLIC ${base})
    endif()
endfunction()
