# The game binary itself, run headless on the sample scene: a good script ends with 0, a
# script with a bad line stops with another code.
add_test(NAME scripted_run_sample
  COMMAND $<TARGET_FILE:zentik> --headless --scene Sample --script ${CMAKE_SOURCE_DIR}/tests/scripts/sample.txt
          --trace ${CMAKE_BINARY_DIR}/scripted-sample.jsonl --data-dir ${CMAKE_BINARY_DIR}/scripted-sample-data)
add_test(NAME scripted_run_bad_line
  COMMAND $<TARGET_FILE:zentik> --headless --scene Sample --script ${CMAKE_SOURCE_DIR}/tests/scripts/bad-line.txt
          --data-dir ${CMAKE_BINARY_DIR}/scripted-bad-data)
set_tests_properties(scripted_run_bad_line PROPERTIES WILL_FAIL TRUE)
