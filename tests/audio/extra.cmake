# The audio tests make their small sound files on the spot with libsndfile.
target_link_libraries(test_${area} PRIVATE PkgConfig::SNDFILE)
