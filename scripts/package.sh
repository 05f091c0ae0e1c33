#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: a Release build in build/package, then `cpack -G DEB` there. Prints the
# .deb's path; install it with `apt install ./build/package/zentik_<version>_<arch>.deb`.
# With --lintian, lintian checks the package too and an error fails the script (install the
# lintian package first).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/package"
# As Debian builds its packages: the game in /usr/games (its files still in /usr/share/zentik), and
# the compiler and linker flags of dpkg-buildflags with every hardening feature on.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZENTIK_TESTS=OFF -DZENTIK_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"${ZENTIK_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/zentik_*.deb | head -1)"
echo "$deb"
if [ "${1:-}" = "--lintian" ]; then lintian --info --display-info --fail-on error "$deb"; fi
