# Sources of src/fileops by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES
  src/fileops/FileSplitter.cpp
  src/fileops/FileMerger.cpp
  src/fileops/TargetFolderCheck.cpp
  src/fileops/FileTransfers.cpp
  src/fileops/NewItemCreator.cpp
  src/fileops/ViewEditLauncher.cpp
  src/fileops/TransferProgress.cpp
  src/fileops/ListingFile.cpp
  src/fileops/ListingFormat.cpp
  src/fileops/SelectionListing.cpp
  src/fileops/CopiedNames.cpp
  src/fileops/BatchTemplate.cpp
  src/fileops/Shredder.cpp
  src/fileops/TouchDates.cpp
  src/fileops/SyncTouch.cpp)
list(APPEND LOGIC_SOURCES src/fileops/HardLinker.cpp src/fileops/PasteHardLink.cpp)
list(APPEND VIEW_SOURCES
  src/fileops/PaneSplitMerge.cpp
  src/fileops/FileOperationDialog.cpp
  src/fileops/SelectDestinationDialog.cpp
  src/fileops/PropertiesDialog.cpp
  src/fileops/PaneFileOperations.cpp
  src/fileops/PaneFileCommands.cpp
  src/fileops/PaneEditCommands.cpp
  src/fileops/PaneActionsCommands.cpp
  src/fileops/PaneListingCommands.cpp
  src/fileops/BatchTemplateDialog.cpp
  src/fileops/BatchScriptWindow.cpp
  src/fileops/PaneBatchCommands.cpp)
