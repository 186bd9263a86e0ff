# Sources of src/shell by layer (see the top-level CMakeLists.txt).
list(APPEND SHELL_SOURCES src/shell/IniSettingsStore.cpp)
list(APPEND SHELL_SOURCES src/shell/FileSystemFolderProvider.cpp src/shell/ShellNamespace.cpp)
list(APPEND SHELL_SOURCES src/shell/FolderWatcher.cpp)
list(APPEND SHELL_SOURCES src/shell/FileContents.cpp src/shell/MountTableParser.cpp src/shell/Mounts.cpp)
list(APPEND SHELL_SOURCES src/shell/UserDirectories.cpp src/shell/DesktopFolderProvider.cpp)
list(APPEND SHELL_SOURCES src/shell/ComputerFolderProvider.cpp src/shell/NetworkFolderProvider.cpp)
list(APPEND SHELL_SOURCES src/shell/TrashDirectory.cpp src/shell/TrashFolderProvider.cpp)
