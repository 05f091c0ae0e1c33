# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One scripted run of the rate window: tests/scripts/quiz.txt up to its twelfth answer (the
# marked line), then tests/scripts/quiz-BUTTON.txt, from a fresh copy of tests/quiz/ocenit-data
# (three finished runs, the first four days before the pinned clock):
#   cmake -DZENTIK=... -DSOURCE=<checkout> -DBUTTON=ocenit|net|napomnit -DOUT=<folder> -P ocenit-run.cmake
# The trace and the screenshots land in OUT; the run must end with 0 and its trace must hold
# what the button is for.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SOURCE}/tests/quiz/ocenit-data/ DESTINATION ${OUT}/data)
file(READ ${SOURCE}/tests/scripts/quiz.txt run)
string(FIND "${run}" "# -- the twelfth answer" end)
if(end EQUAL -1)
  message(FATAL_ERROR "tests/scripts/quiz.txt has no marked twelfth answer")
endif()
string(SUBSTRING "${run}" 0 ${end} run)
file(READ ${SOURCE}/tests/scripts/quiz-${BUTTON}.txt window)
file(WRITE ${OUT}/script.txt "${run}${window}")
execute_process(
  COMMAND ${ZENTIK} --headless --scene Levels --seed 7 --lang English --now 2027-01-05T10:00:00
          --script ${OUT}/script.txt --trace ${OUT}/trace.jsonl --data-dir ${OUT}/data
  WORKING_DIRECTORY ${OUT}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scripted run of ${BUTTON}Button ended with ${rc}")
endif()
file(READ ${OUT}/trace.jsonl trace)
set(expected "\"ev\":\"message\",\"object\":\"content/level_10\",\"name\":\"VernulisIzOcenit\"")
if(BUTTON STREQUAL "ocenit")
  list(APPEND expected "\"ev\":\"url\",\"url\":\"https://play.google.com/store/apps/details?id=org.zentik.digits\"")
endif()
if(BUTTON STREQUAL "napomnit")
  list(APPEND expected "\"ev\":\"pref\",\"key\":\"DataPervovoZapuska\",\"value\":\"1/5/2027 10:00:00 AM\"")
else()
  list(APPEND expected "\"ev\":\"pref\",\"key\":\"UjeOcenili\",\"value\":1")
endif()
foreach(line IN LISTS expected)
  string(FIND "${trace}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace of ${BUTTON}Button lacks ${line}")
  endif()
endforeach()
