# SPDX-FileCopyrightText: 2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser adapter's plain C++ (the page's address, the WAV reader), built natively to be tested
# here; the rest of platform/web needs Emscripten.
target_sources(test_web PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/WebOptions.cpp ${CMAKE_SOURCE_DIR}/platform/web/WavReader.cpp)
