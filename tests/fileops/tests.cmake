# Tests of src/fileops (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES fileops/FileOperationCommandsTest.cpp)
list(APPEND LOGIC_TEST_SOURCES fileops/NewItemCommandTest.cpp)
list(APPEND VIEW_TEST_SOURCES fileops/FileOperationDialogsTest.cpp shell/FileOperationTestSupport.cpp)
list(APPEND LOGIC_TEST_SOURCES fileops/ViewEditCommandTest.cpp)
