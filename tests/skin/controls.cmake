if(NEBRIX_WINDOWS)
  nebrix_test(skin_controls_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/controls_fixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/controls_ClrEditTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/controls_ListBoxExTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/controls_SkinScrollBarTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/controls_PngHSliderBarTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/controls_ScreenshotTest.cpp
    LIBS skin_controls test_common framework OWN_PREFIX)
endif()
