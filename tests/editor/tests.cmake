# Tests of src/editor (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES editor/HexDumpTest.cpp editor/BraceMatcherTest.cpp editor/AutoTextBlocksTest.cpp)
list(APPEND LOGIC_TEST_SOURCES editor/TextEditingTest.cpp editor/EditorFileReadTest.cpp editor/RtfReaderLimitsTest.cpp)
list(APPEND VIEW_TEST_SOURCES editor/EditingCommandsWidgetTest.cpp)
list(APPEND LOGIC_TEST_SOURCES editor/TextFileCodecTest.cpp editor/SafeFileWriterTest.cpp editor/EditorRecordsTest.cpp)
list(APPEND VIEW_TEST_SOURCES editor/FindReplaceTest.cpp editor/EditorFrameTest.cpp)
list(APPEND VIEW_TEST_SOURCES editor/ExternalEditorTest.cpp)
list(APPEND LOGIC_TEST_SOURCES editor/FileTextModelTest.cpp)
list(APPEND VIEW_TEST_SOURCES editor/FileViewportTest.cpp)
