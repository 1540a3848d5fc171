# Function assignment on the button page: the function menu, the two rules
# and their warnings, the macro choice.
nebrix_test(mainwnd_functions_tests
  SOURCES ${mainwnd_fixture} ${CMAKE_CURRENT_LIST_DIR}/FunctionsTest.cpp
  LIBS ${mainwnd_test_libs} OWN_PREFIX)
target_include_directories(mainwnd_functions_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/skin)
