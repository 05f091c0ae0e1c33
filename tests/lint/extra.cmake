# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The lint's checks are linked in; the tool itself is run once on a fixture, for its output
# and exit codes.
target_link_libraries(test_${area} PRIVATE zentik_lint_checks)
target_compile_definitions(test_${area} PRIVATE ZENTIK_LINT_TOOL="$<TARGET_FILE:zentik_lint>")
add_dependencies(test_${area} zentik_lint)
