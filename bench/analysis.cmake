# The analysis benchmark and its library generator.
add_executable(bench_genlibrary ${CMAKE_CURRENT_LIST_DIR}/genlibrary.cpp)
target_link_libraries(bench_genlibrary PRIVATE Qt6::Core)
add_executable(bench_analysis ${CMAKE_CURRENT_LIST_DIR}/analysis.cpp)
target_link_libraries(bench_analysis PRIVATE bw_analysis)
