# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests serve their own pages on 127.0.0.1 with cpp-httplib (Debian's build of it).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_${area} PRIVATE PkgConfig::HTTPLIB)
