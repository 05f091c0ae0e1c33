# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Three launches of the game on one data folder whose limit is 15 minutes, 5 s of them left:
#   1. 2 January: tests/scripts/rest.txt plays level 0 until the Rest scene and its goodbye;
#   2. 2 January again: the launch opens on Rest;
#   3. 3 January: a fresh day, the main screen.
#   cmake -DZENTIK=... -DSOURCE=<checkout> -DOUT=<folder> -P rest-run.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(WRITE ${OUT}/data/preferences.json "{\"playTimeLimitMinutes\": 15}\n")
file(WRITE ${OUT}/data/progress.json "{\"days\": {\"2027-01-02\": {\"seconds\": 895}}}\n")
file(WRITE ${OUT}/wait.txt "wait 3\nquit\n")

function(launch name now script)
  execute_process(
    COMMAND ${ZENTIK} --headless --seed 5 --lang English --now ${now} --script ${script}
            --trace ${OUT}/${name}.jsonl --data-dir ${OUT}/data
    WORKING_DIRECTORY ${OUT}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} launch ended with ${rc}")
  endif()
  file(READ ${OUT}/${name}.jsonl trace)
  set(trace "${trace}" PARENT_SCOPE)
endfunction()

function(expect what line)
  string(FIND "${trace}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: the trace lacks ${line}")
  endif()
endfunction()

launch(first 2027-01-02T10:00:00 ${SOURCE}/tests/scripts/rest.txt)
expect("limit reached" "\"ev\":\"scene\",\"name\":\"Rest\"")
expect("limit reached" "\"clip\":\"voice/English/otdih.ogg\"")
expect("limit reached" "\"clip\":\"music/rest.ogg\"")

launch(again 2027-01-02T18:00:00 ${OUT}/wait.txt)
expect("the same day" "\"ev\":\"scene\",\"name\":\"Rest\"")
string(FIND "${trace}" "\"name\":\"Levels\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the same day: the main screen opened")
endif()

launch(next 2027-01-03T09:00:00 ${OUT}/wait.txt)
expect("the next day" "\"ev\":\"scene\",\"name\":\"Levels\"")
string(FIND "${trace}" "\"name\":\"Rest\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the next day: Rest opened")
endif()
