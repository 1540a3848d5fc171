# Skin entries, pictures, drawing helpers and the picture buttons.
#   skin_item:    the entry parser, portable (native and Windows builds)
#   skin_core:    pictures (and their decoding ahead), bitmap and drawing helpers,
#                 the shared skin objects,
#                 the hover tracking of the skin buttons
#   skin_buttons: CBitmapBtn, CBitmapBtnEx, CBitmapListBtn, CPngListBtn,
#                 the button factory and the radio groups
add_library(skin_item STATIC ${CMAKE_CURRENT_LIST_DIR}/SkinItem.cpp)
target_include_directories(skin_item PUBLIC ${CMAKE_CURRENT_LIST_DIR})

if(NEBRIX_WINDOWS)
  add_library(skin_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/SkinGlobals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DecodeAhead.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonHover.cpp
  )
  target_include_directories(skin_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(skin_core PUBLIC skin_item framework settings app_globals gdiplus ole32 oleaut32 uuid msimg32)

  add_library(skin_buttons STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BitmapBtn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BitmapBtnEx.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BitmapListBtn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngListBtn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinButtonFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RadioGroups.cpp
  )
  target_link_libraries(skin_buttons PUBLIC skin_core)
endif()
