# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The game with the sample in it (tests/CMakeLists.txt), run headless on the sample scene: a good
# script ends with 0, a script with a bad line stops with another code.
add_test(NAME scripted_run_sample
  COMMAND $<TARGET_FILE:zentik_sample> --headless --scene Sample --script ${CMAKE_SOURCE_DIR}/tests/scripts/sample.txt
          --trace ${CMAKE_BINARY_DIR}/scripted-sample.jsonl --data-dir ${CMAKE_BINARY_DIR}/scripted-sample-data)
add_test(NAME scripted_run_bad_line
  COMMAND $<TARGET_FILE:zentik_sample> --headless --scene Sample --script ${CMAKE_SOURCE_DIR}/tests/scripts/bad-line.txt
          --data-dir ${CMAKE_BINARY_DIR}/scripted-bad-data)
set_tests_properties(scripted_run_bad_line PROPERTIES WILL_FAIL TRUE)
# The command line as a newcomer meets it: --help lists the options; --headless without a script
# says what it needs; with no display the game says so in one line instead of running unseen.
add_test(NAME command_line_help COMMAND $<TARGET_FILE:zentik> --help)
set_tests_properties(command_line_help PROPERTIES PASS_REGULAR_EXPRESSION "--headless +no window")
add_test(NAME command_line_headless_needs_a_script COMMAND $<TARGET_FILE:zentik> --headless)
set_tests_properties(command_line_headless_needs_a_script PROPERTIES
                     PASS_REGULAR_EXPRESSION "--headless needs --script FILE")
add_test(NAME command_line_no_display
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          $<TARGET_FILE:zentik> --data-dir ${CMAKE_BINARY_DIR}/no-display-data)
set_tests_properties(command_line_no_display PROPERTIES
                     PASS_REGULAR_EXPRESSION "no display: run under X or Wayland, or use --headless")
# A display named but not there (its server gone, a stale socket): SDL would fall back to a
# driver that shows nothing; the game says so and stops instead (exit code 1).
add_test(NAME command_line_dead_display
  COMMAND ${CMAKE_COMMAND} -E env DISPLAY=:4711 WAYLAND_DISPLAY=zentik-no-such-socket --unset=SDL_VIDEODRIVER
          sh -c "'$<TARGET_FILE:zentik>' --data-dir '${CMAKE_BINARY_DIR}/dead-display-data'; echo \"exit \$?\"")
set_tests_properties(command_line_dead_display PROPERTIES
                     PASS_REGULAR_EXPRESSION "no display: cannot reach DISPLAY=:4711, WAYLAND_DISPLAY=zentik-no-such-socket.*exit 1"
                     ENVIRONMENT "${ZENTIK_TEST_ENVIRONMENT}" TIMEOUT 60)
