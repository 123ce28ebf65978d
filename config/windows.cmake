# The windows of this subsystem, created hidden at start (empty forms until
# their issues fill them). Included by core/CMakeLists.txt, which builds the
# program; this folder's own CMakeLists.txt may take the target over.
add_library(vardeck_config_windows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/optUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/playerPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winoptionsUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ripperUnit.cpp
)
target_include_directories(vardeck_config_windows PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vardeck_config_windows PUBLIC Qt6::Widgets PRIVATE vardeck_warnings)
