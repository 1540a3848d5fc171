# Skinned controls: the coloured edit, the macro list box, the picture scroll
# bar, the picture slider and its value tip.
#   skin_controls: the controls; programs that link it also get
#                  skin_controls_res, the resources they use (the tip's dialog
#                  template 143, the scroll-bar cells, bitmap 215).
if(NEBRIX_WINDOWS)
  add_library(skin_controls_res OBJECT ${CMAKE_CURRENT_LIST_DIR}/controls.rc)

  add_library(skin_controls STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ClrEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListBoxEx.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkinScrollBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TipDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngHSliderBar.cpp
  )
  target_include_directories(skin_controls PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(skin_controls
    PUBLIC skin_core framework
    INTERFACE $<TARGET_OBJECTS:skin_controls_res>)
  add_dependencies(skin_controls skin_controls_res)
endif()
