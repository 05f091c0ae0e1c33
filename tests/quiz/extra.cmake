# The quiz's scripted run, headless on the real scene (tests/scripts/quiz.txt, its seed fixed):
# it ends with 0 when every object it taps is there; its screenshots land in the build folder.
add_test(NAME scripted_run_quiz
  COMMAND $<TARGET_FILE:zentik> --headless --scene Levels --seed 7 --script ${CMAKE_SOURCE_DIR}/tests/scripts/quiz.txt
          --trace ${CMAKE_BINARY_DIR}/scripted-quiz.jsonl --data-dir ${CMAKE_BINARY_DIR}/scripted-quiz-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The comparison and how-many kinds answered wrong and then right (tests/scripts/quiz-kinds.txt).
add_test(NAME scripted_run_quiz_kinds
  COMMAND $<TARGET_FILE:zentik> --headless --scene Levels --seed 7 --script ${CMAKE_SOURCE_DIR}/tests/scripts/quiz-kinds.txt
          --trace ${CMAKE_BINARY_DIR}/scripted-quiz-kinds.jsonl --data-dir ${CMAKE_BINARY_DIR}/scripted-quiz-kinds-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
