# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The finger tests push SDL's own events into the windowed driver, so they see SDL itself.
target_link_libraries(test_touch PRIVATE SDL2::SDL2)
