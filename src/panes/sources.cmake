# Sources of src/panes by layer (see the top-level CMakeLists.txt).
list(APPEND LOGIC_SOURCES
  src/panes/CaseFolding.cpp
  src/panes/WildcardMatcher.cpp
  src/panes/VisualFilter.cpp
  src/panes/FilterMemory.cpp
  src/panes/ExtensionCollator.cpp
  src/panes/ItemComparer.cpp
  src/panes/JokeTexts.cpp
  src/panes/MessagePersonality.cpp)
