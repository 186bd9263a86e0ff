# Sources of src/frame by layer (see the top-level CMakeLists.txt).
list(APPEND VIEW_SOURCES src/frame/MainFrame.cpp src/frame/AddressBar.cpp)
list(APPEND VIEW_SOURCES src/frame/AddressCommandLine.cpp)
list(APPEND LOGIC_SOURCES src/frame/LayoutRecord.cpp)
list(APPEND LOGIC_SOURCES src/frame/FrameSettings.cpp)
list(APPEND VIEW_SOURCES src/frame/PaneSplitter.cpp src/frame/FrameLayouts.cpp)
list(APPEND VIEW_SOURCES src/frame/DesktopRequests.cpp)
list(APPEND LOGIC_SOURCES src/frame/CommandWords.cpp src/frame/EnvironmentStrings.cpp src/frame/CommandMacros.cpp)
list(APPEND LOGIC_SOURCES src/frame/CommandRunner.cpp)
