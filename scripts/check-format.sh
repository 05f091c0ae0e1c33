#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file differs from the root .clang-format (run by ./check before the build).
# To format: scripts/check-format.sh --fix
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.hpp')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.hpp' \) -print)
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
if [ "${1:-}" = "--fix" ]; then
  clang-format -i --style=file "${existing[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror --style=file "${existing[@]}" 2>/tmp/zentik-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/zentik-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  unformatted: /' >&2
  rm -f /tmp/zentik-format.$$
  echo "Some files differ from .clang-format: run scripts/check-format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/zentik-format.$$
