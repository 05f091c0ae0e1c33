# The drawing tests include the shared fixture by its path from the source root.
target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR})
