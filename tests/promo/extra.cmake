# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogue's tests serve their descriptors and icons on 127.0.0.1 with cpp-httplib.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_${area} PRIVATE PkgConfig::HTTPLIB)
# and make their large pictures with zlib.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(test_${area} PRIVATE PkgConfig::ZLIB)
# The scripted runs of the promotion, on a fresh data folder whose settings.json names a port on
# 127.0.0.1 where nothing listens: the page shows its ready-made cards, as on a first visit
# without a network (the runs against a catalogue server are described in docs/promo.md).
set(promo_data ${CMAKE_BINARY_DIR}/scripted-promo-data)
add_test(NAME scripted_run_promo
  COMMAND sh -c "rm -rf '${promo_data}' && mkdir -p '${promo_data}' && echo '{\"catalogueUrl\": {\"English\": \"http://127.0.0.1:9/en.json\", \"Russian\": \"http://127.0.0.1:9/ru.json\"}}' > '${promo_data}/settings.json' && '$<TARGET_FILE:zentik>' --headless --scene Levels --seed 5 --lang English --script '${CMAKE_SOURCE_DIR}/tests/scripts/promo.txt' --trace '${CMAKE_BINARY_DIR}/scripted-promo.jsonl' --data-dir '${promo_data}' && '$<TARGET_FILE:zentik>' --headless --scene Levels --seed 5 --lang Russian --script '${CMAKE_SOURCE_DIR}/tests/scripts/promo-ru.txt' --trace '${CMAKE_BINARY_DIR}/scripted-promo-ru.jsonl' --data-dir '${promo_data}'")
set_tests_properties(scripted_run_promo PROPERTIES ENVIRONMENT "${ZENTIK_TEST_ENVIRONMENT}")
