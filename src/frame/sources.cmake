# Sources of src/frame by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES src/frame/UserPort.cpp)
