# Tests of src/app (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES app/SettingsTest.cpp)
