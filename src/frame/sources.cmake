# Sources of src/frame by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES src/frame/UserPort.cpp)
list(APPEND VIEW_SOURCES src/frame/CommandTable.cpp src/frame/CommandRouter.cpp src/frame/MainFrame.cpp src/frame/AddressBar.cpp)
list(APPEND VIEW_SOURCES src/frame/ProgressStatusBar.cpp src/frame/EscapePoller.cpp src/frame/WidgetUserPort.cpp)
list(APPEND LOGIC_SOURCES src/frame/HistoryList.cpp)
list(APPEND VIEW_SOURCES src/frame/HistoryComboBehaviour.cpp src/frame/HistoryPickerDialog.cpp)
list(APPEND LOGIC_SOURCES src/frame/LayoutRecord.cpp)
list(APPEND LOGIC_SOURCES src/frame/FrameSettings.cpp)
list(APPEND VIEW_SOURCES src/frame/PaneSplitter.cpp src/frame/FrameLayouts.cpp)
