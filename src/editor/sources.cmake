# Sources of src/editor by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES src/editor/HexDump.cpp src/editor/BraceMatcher.cpp src/editor/AutoTextBlocks.cpp)
list(APPEND LOGIC_SOURCES src/editor/EditingCommands.cpp src/editor/EditorKeyFilter.cpp)
list(APPEND SHELL_SOURCES src/editor/ByteFileReader.cpp)
