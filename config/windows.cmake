# The windows of this subsystem, created hidden at start (empty forms until
# their issues fill them). Included by core/CMakeLists.txt, which builds the
# program; this folder's own CMakeLists.txt may take the target over.
add_library(vardeck_config_windows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/optUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tagOptionsGroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winoptionsUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ripperUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settingsbinding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wheelfocus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wrappedcheckbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shellregistration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generalPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windowsPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/internetPage.cpp
)
target_include_directories(vardeck_config_windows PUBLIC ${PROJECT_SOURCE_DIR})
# The ripper library is loaded on the first launch of the internal ripper.
target_link_libraries(vardeck_config_windows PUBLIC Qt6::Widgets vardeck_layer vardeck_widgets PRIVATE vardeck_warnings)
