# Tests of src/core (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES core/HistoryListTest.cpp core/CaseFoldingTest.cpp core/SettingsTest.cpp)
