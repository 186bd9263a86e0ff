# Sources of src/fileops by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES src/fileops/TargetFolderCheck.cpp src/fileops/FileOperationCommands.cpp)
list(APPEND LOGIC_SOURCES src/fileops/NewItemCommand.cpp)
