# hid.exe's own code: the read-back and the service's file keys (portable),
# and on Windows the service window, the tray and the Windows mouse settings.
add_library(service_readback STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ReadBack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceFiles.cpp)
target_include_directories(service_readback PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(service_readback PUBLIC service_reports settings)

if(NEBRIX_WINDOWS)
  add_library(service_mouse STATIC
    ${CMAKE_CURRENT_LIST_DIR}/RegistryKey.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MouseSettings.cpp)
  target_include_directories(service_mouse PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(service_mouse PUBLIC settings advapi32 user32)
endif()

if(NEBRIX_WINDOWS)
  # The service window and its tray; hid.exe is HidApp.cpp (the application
  # object) and hid.rc over this.
  add_library(service_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/MyWnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tray.cpp)
  target_link_libraries(service_app PUBLIC service_readback service_mouse service_device framework settings_win shell32)
endif()
