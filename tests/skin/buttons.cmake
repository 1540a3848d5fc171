# Tests of the skin entries, pictures, helpers and picture buttons.
nebrix_test(skin_item_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/SkinItemTest.cpp LIBS skin_item NO_DISPLAY)
nebrix_fuzzer(fuzz_skin_item SOURCES ${CMAKE_CURRENT_LIST_DIR}/FuzzSkinItem.cpp LIBS skin_item)

if(NEBRIX_WINDOWS)
  nebrix_test(skin_buttons_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/SkinFixtures.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SkinPictureTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/BitmapBtnTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/PngListBtnTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/skin_tests.rc
    LIBS skin_buttons test_common OWN_PREFIX)
endif()

# The product's buttons in every state, as a picture to look at (needs data_files).
if(NEBRIX_WINDOWS)
  nebrix_test(skin_buttons_sheet
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SkinFixtures.cpp ${CMAKE_CURRENT_LIST_DIR}/ButtonSheetTest.cpp
    LIBS skin_buttons test_common OWN_PREFIX)
endif()
