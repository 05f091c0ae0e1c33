# The damaged-content, crash-during-writes and monkey tests run the game itself.
target_compile_definitions(test_${area} PRIVATE ZENTIK_GAME_BINARY="$<TARGET_FILE:zentik>")
add_dependencies(test_${area} zentik)
