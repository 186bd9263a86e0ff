# Sources of src/core by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES
  src/core/GeneralSettings.cpp
  src/core/SaveChain.cpp
  src/core/SettingEncodings.cpp
  src/core/TemporaryFiles.cpp
  src/core/UserPort.cpp
  src/core/HistoryList.cpp
  src/core/CaseFolding.cpp
  src/core/CommandWords.cpp)
