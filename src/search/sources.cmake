# Sources of src/search by layer (see the top-level CMakeLists.txt).
