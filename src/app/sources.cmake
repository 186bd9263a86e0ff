# Sources of src/app by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES src/app/CommandLine.cpp)
list(APPEND VIEW_SOURCES src/app/QuitSignals.cpp src/app/QuorvaneApplication.cpp)
