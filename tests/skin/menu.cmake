# Tests of the colour swatches and the popup menu.
if(NEBRIX_WINDOWS)
  nebrix_test(skin_menu_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/SkinFixtures.cpp
      ${CMAKE_CURRENT_LIST_DIR}/swatch_ColorBtn2Test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/menu_BtnMenuTest.cpp
    LIBS skin_swatch skin_menu test_common OWN_PREFIX)
endif()
