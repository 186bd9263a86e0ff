# Tests of src/search (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES search/TextScanTest.cpp search/PaneComparisonTest.cpp search/FolderStatisticsTest.cpp search/FolderStatisticsScanTest.cpp)
list(APPEND VIEW_TEST_SOURCES search/PaneCompareWidgetTest.cpp)
list(APPEND LOGIC_TEST_SOURCES search/FolderDataCommandTest.cpp)
list(APPEND VIEW_TEST_SOURCES search/FolderStatisticsWindowTest.cpp)
list(APPEND LOGIC_TEST_SOURCES search/PaneTextSearchTest.cpp)
list(APPEND VIEW_TEST_SOURCES search/FindTextInFilesWidgetTest.cpp)
list(APPEND LOGIC_TEST_SOURCES search/FindFilesSearchTest.cpp)
