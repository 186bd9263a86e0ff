# Sources of src/search by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES
  src/search/TextMatcher.cpp
  src/search/TextScan.cpp
  src/search/ContentComparison.cpp
  src/search/PaneComparison.cpp
  src/search/FolderStatistics.cpp
  src/search/FolderStatisticsScan.cpp)
list(APPEND LOGIC_SOURCES src/search/SynchronizePanes.cpp src/search/SyncOnContent.cpp)
list(APPEND VIEW_SOURCES src/search/SyncScrolling.cpp src/search/PaneCompareCommands.cpp)
list(APPEND LOGIC_SOURCES src/search/FolderDataSettings.cpp src/search/FolderDataCommand.cpp)
list(APPEND VIEW_SOURCES src/search/FolderStatisticsWindow.cpp src/search/ToolsCommands.cpp)
list(APPEND LOGIC_SOURCES src/search/GrepSettings.cpp src/search/PaneTextSearch.cpp)
list(APPEND VIEW_SOURCES src/search/FindInFilesDialog.cpp src/search/PaneSearchCommands.cpp)
list(APPEND LOGIC_SOURCES src/search/FindFilesRecord.cpp src/search/FindFilesSearch.cpp src/search/FindFilesWorker.cpp)
list(APPEND LOGIC_SOURCES src/search/FindFilesSettings.cpp src/search/FindFilesCriteria.cpp)
list(APPEND VIEW_SOURCES src/search/FindFilesDialog.cpp)
list(APPEND LOGIC_SOURCES src/search/FoundItems.cpp src/search/FindResultsSettings.cpp)
list(APPEND VIEW_SOURCES src/search/FindResultsModel.cpp src/search/FindResultsWindow.cpp src/search/FindResultsCommands.cpp)
