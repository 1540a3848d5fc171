# Gaming.exe: start to first complete paint against a minimal program of the
# same build, and in process a language switch and a full repaint per page.
add_executable(bench_minimal WIN32 ${CMAKE_CURRENT_LIST_DIR}/bench_minimal.cpp ${CMAKE_SOURCE_DIR}/framework/Marks.cpp)
target_link_options(bench_minimal PRIVATE -municode)
target_include_directories(bench_minimal PRIVATE ${CMAKE_SOURCE_DIR}/framework)
target_link_libraries(bench_minimal PRIVATE user32 gdi32)
set_target_properties(bench_minimal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

add_executable(bench_gaming ${CMAKE_CURRENT_LIST_DIR}/bench_gaming.cpp ${CMAKE_CURRENT_LIST_DIR}/BenchMarks.cpp)
target_link_libraries(bench_gaming PRIVATE mainwnd)
target_link_options(bench_gaming PRIVATE -municode)
set_target_properties(bench_gaming PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(bench_gaming bench_minimal Gaming)
if(TARGET data_files)
  add_dependencies(bench_gaming data_files)
endif()
