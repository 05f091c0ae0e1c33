# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every library comes from Debian's packages (see deps.txt); nothing is downloaded.
if(ZENTIK_WEB)
  # The wasm libraries that scripts/web/build-deps.sh built from Debian's sources (the toolchain looks
  # in that prefix only); OpenAL is Emscripten's own, and there are no threads.
  find_package(SDL2 REQUIRED CONFIG)
  find_package(SDL2_image REQUIRED CONFIG)
  find_package(SDL2_ttf REQUIRED CONFIG)
  find_package(box2d 2.4 REQUIRED CONFIG)
  find_library(ZENTIK_VORBISFILE_LIBRARY vorbisfile REQUIRED)
  find_library(ZENTIK_VORBIS_LIBRARY vorbis REQUIRED)
  find_library(ZENTIK_OGG_LIBRARY ogg REQUIRED)
  # glm and nlohmann-json are header-only: Debian's headers, through a folder that holds only them, so
  # that nothing else of the machine's /usr/include is seen.
  set(_host_headers "${CMAKE_BINARY_DIR}/host-headers")
  file(MAKE_DIRECTORY "${_host_headers}")
  foreach(lib glm nlohmann)
    if(NOT EXISTS "/usr/include/${lib}")
      message(FATAL_ERROR "/usr/include/${lib} is missing (deps.txt: libglm-dev nlohmann-json3-dev)")
    endif()
    if(NOT EXISTS "${_host_headers}/${lib}")
      file(CREATE_LINK "/usr/include/${lib}" "${_host_headers}/${lib}" SYMBOLIC)
    endif()
  endforeach()
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm SYSTEM INTERFACE "${_host_headers}")
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${_host_headers}")
  add_library(Threads::Threads INTERFACE IMPORTED)
  # The prefix holds static libraries only.
  foreach(lib SDL2 SDL2_image SDL2_ttf)
    if(NOT TARGET ${lib}::${lib})
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
  endforeach()
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)  # no version: Debian's version file is broken
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(OpenAL REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(CURL REQUIRED)
find_package(Fontconfig REQUIRED)  # the desktop finds the font the way the system says
find_package(Threads REQUIRED)
