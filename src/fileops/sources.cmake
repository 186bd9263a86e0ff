# Sources of src/fileops by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES src/fileops/TargetFolderCheck.cpp src/fileops/FileTransfers.cpp)
list(APPEND LOGIC_SOURCES src/fileops/NewItemCreator.cpp)
list(APPEND VIEW_SOURCES src/fileops/FileOperationDialog.cpp src/fileops/SelectDestinationDialog.cpp)
list(APPEND VIEW_SOURCES src/fileops/PaneFileOperations.cpp src/fileops/PaneViewFileOperations.cpp)
list(APPEND LOGIC_SOURCES src/fileops/ViewEditLauncher.cpp)
list(APPEND VIEW_SOURCES src/fileops/PaneViewEdit.cpp)
