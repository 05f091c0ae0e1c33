# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The damaged-content, crash-during-writes and monkey tests run the game itself.
target_compile_definitions(test_${area} PRIVATE ZENTIK_GAME_BINARY="$<TARGET_FILE:zentik>")
add_dependencies(test_${area} zentik)
# The monkey on every scene, each with its own seed and screen shape; a bounded number of events
# each, so that all of them together take a few seconds under the sanitizers (docs/reliability.md
# says how to run a million).
set(ZENTIK_MONKEY_EVENTS 1500 CACHE STRING "Monkey events per scene in the test suite")
set(monkey_runs "Levels 1 1920x1080" "Raskraska 2 1024x768" "Startup 3 2400x1080" "Sample 4 1080x1920" "ourgames 5 800x600" "Rest 6 1280x800")
foreach(run ${monkey_runs})
  separate_arguments(run)
  list(GET run 0 scene)
  list(GET run 1 seed)
  list(GET run 2 size)
  # A monkey that gets past the gate to the catalogue page talks to nobody: its address points
  # at the discard port of this machine, which refuses.
  file(WRITE ${CMAKE_BINARY_DIR}/monkey-${scene}-data/settings.json
       "{\"catalogueUrl\": {\"English\": \"http://127.0.0.1:9/en.json\", \"Russian\": \"http://127.0.0.1:9/ru.json\", \"Ukrainian\": \"http://127.0.0.1:9/uk.json\"}}\n")
  # The sample scene is the tests' own: only the game with the sample in it opens it.
  set(program zentik)
  if(scene STREQUAL "Sample")
    set(program zentik_sample)
  endif()
  add_test(NAME monkey_${scene}
    COMMAND $<TARGET_FILE:${program}> --headless --monkey ${ZENTIK_MONKEY_EVENTS} --seed ${seed} --scene ${scene}
            --size ${size} --data-dir ${CMAKE_BINARY_DIR}/monkey-${scene}-data)
  set_tests_properties(monkey_${scene} PROPERTIES ENVIRONMENT "${ZENTIK_TEST_ENVIRONMENT}" TIMEOUT 120)
endforeach()
# The whole game from its first scene, as a child meets it: no address may be opened and, in a
# kiosk, nothing may quit (docs/reliability.md runs a million events of it).
set(ZENTIK_MONKEY_GAME_EVENTS 10000 CACHE STRING "Monkey events of each whole-game run in the test suite")
foreach(run "game 11 1920x1080" "game_kiosk 12 2400x1080 --kiosk")
  separate_arguments(run)
  list(GET run 0 name)
  list(GET run 1 seed)
  list(GET run 2 size)
  set(extra "")
  list(LENGTH run n)
  if(n GREATER 3)
    list(GET run 3 extra)
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/monkey-${name}-data/settings.json
       "{\"catalogueUrl\": {\"English\": \"http://127.0.0.1:9/en.json\", \"Russian\": \"http://127.0.0.1:9/ru.json\", \"Ukrainian\": \"http://127.0.0.1:9/uk.json\"}}\n")
  add_test(NAME monkey_${name}
    COMMAND $<TARGET_FILE:zentik> --headless --monkey ${ZENTIK_MONKEY_GAME_EVENTS} --seed ${seed} --size ${size} ${extra}
            --data-dir ${CMAKE_BINARY_DIR}/monkey-${name}-data)
  set_tests_properties(monkey_${name} PROPERTIES ENVIRONMENT "${ZENTIK_TEST_ENVIRONMENT}" TIMEOUT 300)
endforeach()
