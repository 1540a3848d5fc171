# Command routing, mouse, keys, timers and page switching; the sensitivity
# and lighting pages. Two programs: each opens the window once per test.
nebrix_test(mainwnd_routing_tests
  TIMEOUT 600
  SOURCES ${mainwnd_fixture} ${CMAKE_CURRENT_LIST_DIR}/RoutingTest.cpp
  LIBS ${mainwnd_test_libs} OWN_PREFIX SHARDS 2)
target_include_directories(mainwnd_routing_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/skin)
nebrix_test(mainwnd_pages_tests
  SOURCES ${mainwnd_fixture} ${CMAKE_CURRENT_LIST_DIR}/PagesTest.cpp
  LIBS ${mainwnd_test_libs} OWN_PREFIX)
target_include_directories(mainwnd_pages_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/skin)
