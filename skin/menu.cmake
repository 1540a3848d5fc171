# The colour swatches and the popup menu.
#   skin_swatch: CBitmapBtn2, CColorBtn2 and their radio group
#   skin_menu:   CBtnMenu and g_pBtnMenu; programs that link it also get
#                skin_menu_res (the menu's dialog template 214 and the submenu
#                arrow, bitmap 216) and, through skin_controls, the scroll-bar
#                cells, bitmap 215.
if(NEBRIX_WINDOWS)
  add_library(skin_swatch STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BitmapBtn2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorBtn2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorBtnGroup.cpp
  )
  target_link_libraries(skin_swatch PUBLIC skin_core)

  add_library(skin_menu_res OBJECT ${CMAKE_CURRENT_LIST_DIR}/menu.rc)
  target_include_directories(skin_menu_res PRIVATE ${CMAKE_CURRENT_LIST_DIR})

  add_library(skin_menu STATIC ${CMAKE_CURRENT_LIST_DIR}/BtnMenu.cpp)
  target_link_libraries(skin_menu
    PUBLIC skin_buttons skin_controls
    INTERFACE $<TARGET_OBJECTS:skin_menu_res>)
  add_dependencies(skin_menu skin_menu_res)
endif()
