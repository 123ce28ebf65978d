# The windows of this subsystem, created hidden at start (empty forms until
# their issues fill them). Included by core/CMakeLists.txt, which builds the
# program; this folder's own CMakeLists.txt may take the target over.
add_library(vardeck_media_windows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/mpegUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statsUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/copyUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/retagsUnit.cpp
)
target_include_directories(vardeck_media_windows PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vardeck_media_windows PUBLIC Qt6::Widgets vardeck_media PRIVATE vardeck_warnings)
