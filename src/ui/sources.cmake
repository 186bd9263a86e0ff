# Sources of src/ui by layer (see the top-level CMakeLists.txt).
list(APPEND VIEW_SOURCES
  src/ui/CommandTable.cpp
  src/ui/ItemListViews.cpp
  src/ui/CommandRouter.cpp
  src/ui/ProgressSBar.cpp
  src/ui/EscapePoller.cpp
  src/ui/WidgetUserPort.cpp
  src/ui/HistoryComboBehaviour.cpp
  src/ui/HistoryPickerDialog.cpp)
list(APPEND VIEW_SOURCES src/ui/EditableBytes.cpp)
