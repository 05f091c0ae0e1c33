# The catalogue's tests serve their descriptors and icons on 127.0.0.1 with cpp-httplib.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_${area} PRIVATE PkgConfig::HTTPLIB)
