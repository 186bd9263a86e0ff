# Sources of src/panes by layer (see the top-level CMakeLists.txt).
