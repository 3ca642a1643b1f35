# The open road: matching, lists 2 and 4, lost files, the road end to end.
bw_add_test(test_analysis_road
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/roadfixture.h
    ${CMAKE_CURRENT_LIST_DIR}/test_matching.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_road.cpp
  LIBS bw_analysis bw_search)
