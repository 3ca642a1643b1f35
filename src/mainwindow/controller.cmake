# The main window's controller: the open road and the model procedures behind
# the window's clicks.
add_library(bw_form1controller STATIC
  ${CMAKE_CURRENT_LIST_DIR}/form1controller.cpp ${CMAKE_CURRENT_LIST_DIR}/form1controller.h
)
target_include_directories(bw_form1controller PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(bw_form1controller PUBLIC bw_mainwindow bw_analysis bw_form1logic Qt6::Widgets)
