list(APPEND SABREL_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MatchRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardCtrlDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReceiveMatchDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatchDlg.cpp)
