# Start-up, Apply, the service's messages and the macro store.
nebrix_test(mainwnd_tests
  SOURCES ${mainwnd_fixture} ${CMAKE_CURRENT_LIST_DIR}/ApplyTest.cpp
  LIBS ${mainwnd_test_libs} OWN_PREFIX)
target_include_directories(mainwnd_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/skin)
