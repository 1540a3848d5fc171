# The main window's layout, language switch, painting and button labels.
nebrix_test(mainwnd_layout_tests
  SOURCES ${mainwnd_fixture} ${CMAKE_CURRENT_LIST_DIR}/LayoutTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PaintTest.cpp
  LIBS ${mainwnd_test_libs} OWN_PREFIX)
target_include_directories(mainwnd_layout_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/skin)
