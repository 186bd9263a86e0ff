# Sources of src/app by layer (see the top-level CMakeLists.txt).
