# hid.exe at rest beside the virtual mouse; run through idle.sh.
add_executable(bench_idle ${CMAKE_CURRENT_LIST_DIR}/bench_idle.cpp)
target_link_libraries(bench_idle PRIVATE vmouse_control)
target_include_directories(bench_idle PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(bench_idle PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(bench_idle hid vmouse hid_dll setupapi_dll)
if(TARGET data_files)
  add_dependencies(bench_idle data_files)
endif()
