# Profiles (renaming, pictures, reset, export and import) and the macro list
# commands, with files and stores from outside.
nebrix_test(mainwnd_profiles_tests
  SOURCES ${mainwnd_fixture} ${CMAKE_CURRENT_LIST_DIR}/ProfilesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MacroListTest.cpp
  LIBS ${mainwnd_test_libs} OWN_PREFIX)
target_include_directories(mainwnd_profiles_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/skin)
