list(APPEND SABREL_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LogFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Archive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Options.cpp)
list(APPEND SABREL_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CredentialStore.h
  ${CMAKE_CURRENT_LIST_DIR}/KeychainCredentialStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogFontQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SabrelDoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSetDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConnectSetDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OptionsDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsDialogs.cpp)
