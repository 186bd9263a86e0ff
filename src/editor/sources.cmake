# Sources of src/editor by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES src/editor/HexDump.cpp src/editor/BraceMatcher.cpp src/editor/AutoTextBlocks.cpp)
list(APPEND LOGIC_SOURCES src/editor/EditingCommands.cpp src/editor/EditorKeyFilter.cpp src/editor/EditorColorChoices.cpp)
list(APPEND SHELL_SOURCES src/editor/ByteFileReader.cpp)
list(APPEND VIEW_SOURCES src/editor/NumberPromptDialog.cpp src/editor/ColorChoiceComboBox.cpp src/editor/EditorColorDialog.cpp)
list(APPEND VIEW_SOURCES src/editor/EditingCommandsModule.cpp src/editor/HexViewModule.cpp src/editor/AutoTextModule.cpp)
list(APPEND VIEW_SOURCES src/editor/AutoTextEditDialog.cpp src/editor/AutoTextDefineDialog.cpp src/editor/AutoTextMnemonics.cpp)
