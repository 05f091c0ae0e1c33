# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings are errors in our own code only; library headers come in as system includes.
function(zentik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports false overlaps in std::string concatenation at -O2 (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # With the sanitizers g++ 12 sees "maybe uninitialized" members inside std::function and
    # std::regex that are not (GCC bug 105562); the sanitizers themselves watch for the real thing.
    if(ZENTIK_SANITIZE)
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
  if(EMSCRIPTEN)
    # The web build's clang 14 warns of things g++ does not (an unused private field): reported, not
    # fatal there; the native builds hold the line.
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()
