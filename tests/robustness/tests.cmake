# Robustness suites: every command over hostile names, kills that lose nothing.
list(APPEND LOGIC_TEST_SOURCES robustness/HostileNamesTest.cpp robustness/KillTest.cpp)

# The child the kill tests start and kill.
add_executable(kill_driver robustness/KillDriver.cpp)
target_link_libraries(kill_driver PRIVATE quorvane_shell)
set_source_files_properties(robustness/KillTest.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUORVANE_KILL_DRIVER=\"$<TARGET_FILE:kill_driver>\"")
list(APPEND VIEW_TEST_SOURCES robustness/HostileNamesWidgetTest.cpp)
