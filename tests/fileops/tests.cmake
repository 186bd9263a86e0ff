# Tests of src/fileops (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES fileops/FileTransfersTest.cpp)
list(APPEND LOGIC_TEST_SOURCES fileops/NewItemCreatorTest.cpp)
list(APPEND VIEW_TEST_SOURCES fileops/FileOperationDialogsTest.cpp)
list(APPEND LOGIC_TEST_SOURCES fileops/ViewEditLauncherTest.cpp)
list(APPEND VIEW_TEST_SOURCES fileops/PaneViewEditTest.cpp fileops/TransferKeysWidgetTest.cpp)
list(APPEND LOGIC_TEST_SOURCES fileops/TransferProgressTest.cpp)
list(APPEND LOGIC_TEST_SOURCES fileops/BatchTemplateTest.cpp)
list(APPEND VIEW_TEST_SOURCES fileops/BatchScriptWidgetTest.cpp)
