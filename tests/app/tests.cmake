# Tests of src/app (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES app/CommandLineTest.cpp)
list(APPEND VIEW_TEST_SOURCES app/QuorvaneApplicationTest.cpp)
