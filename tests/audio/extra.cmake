# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The audio tests make their small sound files on the spot with libsndfile.
target_link_libraries(test_${area} PRIVATE PkgConfig::SNDFILE)
