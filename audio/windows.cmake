# The windows of this subsystem, created hidden at start. Included by
# core/CMakeLists.txt, which builds the program.
add_library(vardeck_audio_windows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/audioPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/displayPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/systemPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mixUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/presetUnit.cpp
)
target_include_directories(vardeck_audio_windows PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vardeck_audio_windows PUBLIC Qt6::Widgets vardeck_audio vardeck_widgets vardeck_config_windows PRIVATE vardeck_warnings)
