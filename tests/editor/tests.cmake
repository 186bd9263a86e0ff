# Tests of src/editor (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES editor/HexDumpTest.cpp editor/BraceMatcherTest.cpp editor/AutoTextBlocksTest.cpp)
