# The open road of the analysis: used, unused and lost files.
target_sources(bw_analysis PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/filecache.cpp ${CMAKE_CURRENT_LIST_DIR}/filecache.h
  ${CMAKE_CURRENT_LIST_DIR}/matching.cpp ${CMAKE_CURRENT_LIST_DIR}/matching.h
  ${CMAKE_CURRENT_LIST_DIR}/usedfiles.cpp ${CMAKE_CURRENT_LIST_DIR}/usedfiles.h
  ${CMAKE_CURRENT_LIST_DIR}/unusedfiles.cpp ${CMAKE_CURRENT_LIST_DIR}/unusedfiles.h
  ${CMAKE_CURRENT_LIST_DIR}/lostfiles.cpp ${CMAKE_CURRENT_LIST_DIR}/lostfiles.h
  ${CMAKE_CURRENT_LIST_DIR}/openproject.cpp ${CMAKE_CURRENT_LIST_DIR}/openproject.h
)
target_link_libraries(bw_analysis PUBLIC bw_search bw_listextent bw_model)
