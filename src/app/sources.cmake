# Sources of src/app by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES
  src/app/GeneralSettings.cpp
  src/app/SaveChain.cpp
  src/app/CommandLine.cpp
  src/app/SettingEncodings.cpp
  src/app/TemporaryFiles.cpp)
list(APPEND VIEW_SOURCES src/app/QuitSignals.cpp src/app/QuorvaneApplication.cpp)
