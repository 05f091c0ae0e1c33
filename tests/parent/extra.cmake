# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The parent area's scripted run: the settings, the gate (a wrong answer, then a right one),
# the support link, the rate button and home.
add_test(NAME scripted_run_parent
  COMMAND $<TARGET_FILE:zentik> --headless --scene Levels --seed 5 --lang English
          --script ${CMAKE_SOURCE_DIR}/tests/scripts/parent.txt
          --trace ${CMAKE_BINARY_DIR}/scripted-parent.jsonl --data-dir ${CMAKE_BINARY_DIR}/scripted-parent-data)
