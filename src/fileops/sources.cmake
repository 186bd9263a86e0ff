# Sources of src/fileops by layer (see the top-level CMakeLists.txt).
