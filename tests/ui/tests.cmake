# Tests of src/ui (paths relative to tests/).
list(APPEND VIEW_TEST_SOURCES ui/HistoryComboBehaviourTest.cpp ui/HistoryPickerDialogTest.cpp)
list(APPEND VIEW_TEST_SOURCES ui/ProgressSBarTest.cpp ui/EscapePollerTest.cpp ui/WidgetUserPortTest.cpp)
