# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The layering the build keeps, checked on every include line (run by ctest as `layering`):
#   the game (frame/, levels/, quiz/, colouring/, parent/, promo/, sample/) sees only the
#     engine's interfaces: no adapter folder, no platform library header, not the drivers;
#   the engine core (platform/core, scene, services, files, input, audio, net) sees neither the
#     engine's modules (render/, physics/, anim/, particles/, driver/) nor any adapter;
#   the engine's modules include no platform library header and no adapter, except physics
#     over the Box2D adapter's own interface.
# Usage: cmake -DROOT=<source dir> -P cmake/CheckLayers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "set ROOT to the source folder")
endif()

set(adapters "platform/(sdl|openal|sndfile|box2d|curl|desktop)/")
set(libraries "^(SDL[A-Za-z_0-9]*\\.h|AL/.*|box2d/.*|curl/.*|sndfile\\.h[h]?|glad/.*|GL/.*)$")
set(modules "platform/(render|physics|anim|particles|driver)/")

set(failures "")
function(check_folder folder forbidden_pattern why)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.hpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH rel "${ROOT}" "${source}")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
      if(header MATCHES "${forbidden_pattern}" OR header MATCHES "${libraries}")
        set(failures "${failures}\n  ${rel}: #include ${header} (${why})" PARENT_SCOPE)
        set(failures "${failures}\n  ${rel}: #include ${header} (${why})")
      endif()
    endforeach()
  endforeach()
endfunction()

foreach(game frame levels quiz colouring parent promo sample)
  check_folder(${game} "^(${adapters}|platform/driver/)" "the game sees only the engine's interfaces")
endforeach()
foreach(core core scene services files input audio net)
  check_folder(platform/${core} "^(${modules}|${adapters})" "the engine core knows no module and no adapter")
endforeach()
foreach(module render anim particles driver)
  check_folder(platform/${module} "^${adapters}" "the engine's modules reach adapters only through interfaces")
endforeach()
check_folder(platform/physics "^platform/(sdl|openal|sndfile|curl)/" "physics reaches only the Box2D adapter")

if(failures)
  message(FATAL_ERROR "Includes across the layers:${failures}")
endif()
message(STATUS "layering: every include keeps to its layer")
