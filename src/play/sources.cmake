list(APPEND SABREL_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MatchLines.cpp)
list(APPEND SABREL_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MatchRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardDescription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurnBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelPlace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardCtrlDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReceiveMatchDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatchDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardSelectDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardTabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoneDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputFloatDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputIntDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputNumberDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MouseInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoardKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameRecords.cpp)
