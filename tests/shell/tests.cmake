# Tests of src/shell (paths relative to tests/).
list(APPEND LOGIC_TEST_SOURCES shell/IniSettingsStoreTest.cpp)
list(APPEND LOGIC_TEST_SOURCES shell/FolderWatcherTest.cpp shell/RegularFileTest.cpp)
list(APPEND LOGIC_TEST_SOURCES shell/MountsTest.cpp shell/TrashDirectoryTest.cpp shell/TrashFolderProviderTest.cpp)
list(APPEND LOGIC_TEST_SOURCES shell/DesktopFolderProviderTest.cpp shell/DriveFolderProvidersTest.cpp)
list(APPEND LOGIC_TEST_SOURCES shell/FileOperationJobTest.cpp shell/FileTreeWalkerTest.cpp)
list(APPEND LOGIC_TEST_SOURCES shell/TrashOperationsTest.cpp)
list(APPEND LOGIC_TEST_SOURCES shell/ItemLauncherTest.cpp)
list(APPEND LOGIC_TEST_SOURCES shell/FileListFormatsTest.cpp shell/DesktopExecLineTest.cpp shell/DesktopApplicationsTest.cpp)
