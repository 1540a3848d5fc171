# Skinned controls: the coloured edit, the macro list box, the picture scroll
# bar, the picture slider and its value tip.
if(NEBRIX_WINDOWS)
  add_library(skin_controls STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ClrEdit.cpp
  )
  target_include_directories(skin_controls PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(skin_controls PUBLIC framework)
endif()
