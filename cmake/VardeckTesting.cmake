# Test helpers shared by every tests/ subfolder.
#
# vardeck_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI] [SERIAL])
#   Builds one GoogleTest executable into build/tests/ and registers its cases
#   with CTest. Every test process runs in a fresh temporary program folder
#   (VARDECK_HOME) made by the shared test main; GUI tests use the offscreen
#   Qt platform. SERIAL cases run with no other test beside them.
function(vardeck_add_test)
    cmake_parse_arguments(T "GUI;SERIAL" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    set_target_properties(${T_NAME} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(T_GUI)
        target_link_libraries(${T_NAME} PRIVATE vardeck_gui_test_main)
    else()
        target_link_libraries(${T_NAME} PRIVATE vardeck_test_main)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} vardeck_warnings)
    target_compile_definitions(${T_NAME} PRIVATE
        VARDECK_PROGRAM_DIR="${VARDECK_PROGRAM_DIR}"
        VARDECK_FIXTURE_DIR="${CMAKE_BINARY_DIR}/fixtures")
    set(serial)
    if(T_SERIAL)
        set(serial RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${T_NAME}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${serial})
endfunction()

# vardeck_add_tests(SOURCES <a_test.cpp...> [HELPERS <files...>] LIBS <targets...>
#                   [DEPENDS <targets...>] [DEFINITIONS <definitions...>] [GUI])
#   One test executable per file of SOURCES, named after the file (a_test),
#   each built with the HELPERS, linked with LIBS, made after DEPENDS and
#   compiled with DEFINITIONS.
function(vardeck_add_tests)
    cmake_parse_arguments(T "GUI" "" "SOURCES;HELPERS;LIBS;DEPENDS;DEFINITIONS" ${ARGN})
    set(gui)
    if(T_GUI)
        set(gui GUI)
    endif()
    foreach(source ${T_SOURCES})
        get_filename_component(name ${source} NAME_WE)
        vardeck_add_test(NAME ${name} ${gui} SOURCES ${source} ${T_HELPERS} LIBS ${T_LIBS})
        if(T_DEPENDS)
            add_dependencies(${name} ${T_DEPENDS})
        endif()
        if(T_DEFINITIONS)
            target_compile_definitions(${name} PRIVATE ${T_DEFINITIONS})
        endif()
    endforeach()
endfunction()
