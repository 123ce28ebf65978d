# browser
# The file browser's windows and the pieces behind them. Included by
# core/CMakeLists.txt, which builds the program.
add_library(vardeck_browser_windows STATIC
    ${CMAKE_CURRENT_LIST_DIR}/addUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addressbook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browserUnit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browserUnit_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browserUnit_tags.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filelistmodel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folderlister.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folderlisting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linetemplate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textlistpage.cpp
)
target_include_directories(vardeck_browser_windows PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vardeck_browser_windows
    PUBLIC Qt6::Widgets vardeck_layer vardeck_media vardeck_platform vardeck_media_windows vardeck_browser_rtf
    PRIVATE vardeck_warnings)
