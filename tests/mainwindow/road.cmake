# The main window's model logic of the open road, and the in-process window test.
bw_add_test(test_mainwindow_road
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_alerta.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_resetheaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_window_road.cpp
  LIBS bw_form1controller bw_form1logic bw_model Qt6::Test)
