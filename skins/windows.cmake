# The windows of this subsystem, created hidden at start (empty forms until
# their issues fill them). Included by core/CMakeLists.txt, which builds the
# program; this folder's own CMakeLists.txt may take the target over.
add_library(vardeck_skins_windows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/skinwizUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skinPage.cpp
)
target_include_directories(vardeck_skins_windows PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vardeck_skins_windows PUBLIC Qt6::Widgets vardeck_skins PRIVATE vardeck_platform vardeck_warnings)
