# The list-box scroll extent: Qt Core only, on the text-metrics port.
add_library(bw_listextent STATIC
  ${CMAKE_CURRENT_LIST_DIR}/listextent.cpp ${CMAKE_CURRENT_LIST_DIR}/listextent.h
)
target_include_directories(bw_listextent PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(bw_listextent PUBLIC bw_model bw_platform Qt6::Core)
