# Sources of src/panes by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES
  src/panes/PaneFolder.cpp
  src/panes/PaneList.cpp
  src/panes/DisplayTexts.cpp
  src/panes/PaneSettings.cpp
  src/panes/Pane.cpp
  src/panes/LongPaneOperation.cpp)
list(APPEND LOGIC_SOURCES src/panes/CaptionText.cpp)
list(APPEND VIEW_SOURCES
  src/panes/ItemIconProvider.cpp
  src/panes/PaneListModel.cpp
  src/panes/PaneCaptionStrip.cpp
  src/panes/PaneView.cpp
  src/panes/PaneViewCommands.cpp
  src/panes/PaneMarkCommands.cpp
  src/panes/PaneGoCommands.cpp)
list(APPEND LOGIC_SOURCES
  src/panes/WildcardMatcher.cpp
  src/panes/VisualFilter.cpp
  src/panes/FilterMemory.cpp
  src/panes/ExtensionCollator.cpp
  src/panes/ItemComparer.cpp
  src/panes/JokeTexts.cpp
  src/panes/MessagePersonality.cpp)
list(APPEND LOGIC_SOURCES
  src/panes/NavigationHistory.cpp
  src/panes/LocationParser.cpp
  src/panes/DriveFolders.cpp
  src/panes/Bookmarks.cpp
  src/panes/MirrorBrowsing.cpp
  src/panes/PaneNavigator.cpp)
list(APPEND LOGIC_SOURCES src/panes/InPlaceRename.cpp src/panes/DropEffectRules.cpp src/panes/TemporaryCopy.cpp)
list(APPEND VIEW_SOURCES
  src/panes/PaneNameDelegate.cpp
  src/panes/PaneShell.cpp
  src/panes/PaneContextMenu.cpp
  src/panes/PaneDragDrop.cpp)
list(APPEND LOGIC_SOURCES src/panes/PaneSelection.cpp src/panes/SelectionPatterns.cpp src/panes/TypeAheadBuffer.cpp)
list(APPEND VIEW_SOURCES
  src/panes/PaneSelectionInput.cpp
  src/panes/SelectItemsDialog.cpp)
list(APPEND VIEW_SOURCES src/panes/PaneItemLook.cpp src/panes/PaneListStyleInput.cpp)
list(APPEND LOGIC_SOURCES src/panes/FolderTree.cpp)
