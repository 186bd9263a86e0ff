# Sources of src/shell by layer (see the top-level CMakeLists.txt).
list(APPEND SHELL_SOURCES src/shell/IniSettingsStore.cpp)
