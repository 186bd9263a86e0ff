# Sources of src/editor by layer (see the top-level CMakeLists.txt).
