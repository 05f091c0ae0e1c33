# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The finger tests push SDL's own events into the windowed driver, so they see SDL itself.
target_link_libraries(test_touch PRIVATE SDL2::SDL2)
# The display's own density, as an X server gives it: Xvfb at 200 dots per inch, read by SDL
# without XRandR (which answers no size under Xvfb).
add_test(NAME display_density_x11
  COMMAND xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 200"
          env SDL_VIDEO_X11_XRANDR=0 ZENTIK_DISPLAY_DPI=200 $<TARGET_FILE:test_touch>
          --gtest_filter=DisplayDensity.UnderXTheWindowLearnsTheServersFigure
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(display_density_x11 PROPERTIES ENVIRONMENT "${ZENTIK_TEST_ENVIRONMENT}")
