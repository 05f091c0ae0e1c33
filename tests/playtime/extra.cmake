# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The daily limit through the game itself: reached in a level (tests/scripts/rest.txt), then a
# launch on the same day and one on the next (--now).
add_test(NAME scripted_run_rest
  COMMAND ${CMAKE_COMMAND} -DZENTIK=$<TARGET_FILE:zentik> -DSOURCE=${CMAKE_SOURCE_DIR}
          -DOUT=${CMAKE_BINARY_DIR}/scripted-rest -P ${CMAKE_CURRENT_SOURCE_DIR}/playtime/rest-run.cmake)
set_tests_properties(scripted_run_rest PROPERTIES ENVIRONMENT "${ZENTIK_TEST_ENVIRONMENT}")
