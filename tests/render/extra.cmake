# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The drawing tests include the shared fixture by its path from the source root.
target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR})
# The window renderer's redraw test drives sdl::Renderer on a surface, so it sees SDL itself.
target_link_libraries(test_render PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf)
