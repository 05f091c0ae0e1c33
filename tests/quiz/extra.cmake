# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The quiz's scripted run, headless on the real scene (tests/scripts/quiz.txt, its seed fixed):
# it ends with 0 when every object it taps is there; its screenshots land in the build folder.
# The clock is pinned so that the kept data folder never reaches the rate window's three days.
add_test(NAME scripted_run_quiz
  COMMAND $<TARGET_FILE:zentik> --headless --scene Levels --seed 7 --now 2027-01-05T10:00:00 --script ${CMAKE_SOURCE_DIR}/tests/scripts/quiz.txt
          --trace ${CMAKE_BINARY_DIR}/scripted-quiz.jsonl --data-dir ${CMAKE_BINARY_DIR}/scripted-quiz-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The comparison and how-many kinds answered wrong and then right (tests/scripts/quiz-kinds.txt).
add_test(NAME scripted_run_quiz_kinds
  COMMAND $<TARGET_FILE:zentik> --headless --scene Levels --seed 7 --script ${CMAKE_SOURCE_DIR}/tests/scripts/quiz-kinds.txt
          --trace ${CMAKE_BINARY_DIR}/scripted-quiz-kinds.jsonl --data-dir ${CMAKE_BINARY_DIR}/scripted-quiz-kinds-data
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
# The rate window at the end of a run, once for each of its buttons (tests/scripts/quiz-*.txt).
foreach(button ocenit net napomnit)
  add_test(NAME scripted_run_quiz_${button}
    COMMAND ${CMAKE_COMMAND} -DZENTIK=$<TARGET_FILE:zentik> -DSOURCE=${CMAKE_SOURCE_DIR} -DBUTTON=${button}
            -DOUT=${CMAKE_BINARY_DIR}/scripted-quiz-${button} -P ${CMAKE_CURRENT_SOURCE_DIR}/quiz/ocenit-run.cmake)
endforeach()
