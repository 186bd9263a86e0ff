# Tests of src/panes (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES panes/PaneFolderTest.cpp panes/DisplayTextsTest.cpp)
list(APPEND LOGIC_TEST_SOURCES
  panes/WildcardMatcherTest.cpp
  panes/VisualFilterTest.cpp
  panes/FilterMemoryTest.cpp
  panes/ItemComparerTest.cpp
  panes/MessagePersonalityTest.cpp)
list(APPEND LOGIC_TEST_SOURCES panes/PaneSortFilterTest.cpp)
list(APPEND LOGIC_TEST_SOURCES
  panes/NavigationHistoryTest.cpp
  panes/MirrorBrowsingTest.cpp
  panes/LocationParserTest.cpp
  panes/PaneNavigatorTest.cpp)
list(APPEND VIEW_TEST_SOURCES panes/NavigationWidgetTest.cpp)
list(APPEND LOGIC_TEST_SOURCES panes/DropEffectRulesTest.cpp panes/PaneShellLogicTest.cpp)
list(APPEND VIEW_TEST_SOURCES panes/PaneShellWidgetTest.cpp)
list(APPEND LOGIC_TEST_SOURCES panes/PaneSelectionTest.cpp)
list(APPEND VIEW_TEST_SOURCES panes/SelectionWidgetTest.cpp)
list(APPEND VIEW_TEST_SOURCES panes/LongPaneOperationTest.cpp)
list(APPEND VIEW_TEST_SOURCES panes/PaneListStyleTest.cpp)
list(APPEND LOGIC_TEST_SOURCES panes/FolderTreeTest.cpp)
list(APPEND LOGIC_TEST_SOURCES panes/ArchiveNavigationTest.cpp)
