# Skin entries, pictures, drawing helpers and the picture buttons.
#   skin_item:    the entry parser, portable (native and Windows builds)
#   skin_core:    pictures, bitmap and drawing helpers, the shared skin objects
#   skin_buttons: CBitmapBtn, CBitmapBtnEx, CBitmapListBtn, CPngListBtn,
#                 the button factory and the radio groups
add_library(skin_item STATIC ${CMAKE_CURRENT_LIST_DIR}/SkinItem.cpp)
target_include_directories(skin_item PUBLIC ${CMAKE_CURRENT_LIST_DIR})
