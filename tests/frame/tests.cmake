# Tests of src/frame (paths relative to tests/).
list(APPEND VIEW_TEST_SOURCES frame/MainFrameTest.cpp)
list(APPEND LOGIC_TEST_SOURCES frame/LayoutRecordTest.cpp)
list(APPEND VIEW_TEST_SOURCES frame/FrameWindowTest.cpp)
list(APPEND VIEW_TEST_SOURCES frame/CommandKeysTest.cpp)
list(APPEND VIEW_TEST_SOURCES frame/DesktopRequestsTest.cpp)
list(APPEND LOGIC_TEST_SOURCES frame/ProgramOptionsTest.cpp)
list(APPEND VIEW_TEST_SOURCES frame/ProgramOptionsSheetTest.cpp frame/ProgramCommandsTest.cpp)
