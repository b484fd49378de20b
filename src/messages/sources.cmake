list(APPEND SABREL_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MyEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IncomingMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutgoingMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChannelDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Channels.cpp)
