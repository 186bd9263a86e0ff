# Tests of src/frame (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES frame/HistoryListTest.cpp)
list(APPEND VIEW_TEST_SOURCES frame/HistoryComboBehaviourTest.cpp frame/HistoryPickerDialogTest.cpp)
list(APPEND VIEW_TEST_SOURCES frame/ProgressStatusBarTest.cpp frame/EscapePollerTest.cpp frame/WidgetUserPortTest.cpp)
list(APPEND VIEW_TEST_SOURCES frame/MainFrameTest.cpp)
list(APPEND LOGIC_TEST_SOURCES frame/LayoutRecordTest.cpp)
list(APPEND VIEW_TEST_SOURCES frame/FrameWindowTest.cpp)
