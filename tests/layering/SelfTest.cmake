# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The layering check on a tree that breaks each of its rules (fixture/, never built): it must fail,
# name every file below that breaks one with the reason given, and name none of the files that keep
# to their layer. A rule that silently stops matching fails this test.
# Usage: cmake -DCHECK=<cmake/CheckLayers.cmake> -P tests/layering/SelfTest.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK)
  message(FATAL_ERROR "set CHECK to cmake/CheckLayers.cmake")
endif()
set(fixture "${CMAKE_CURRENT_LIST_DIR}/fixture")

# file | what the check says about it
set(breaks
  "frame/SdlTwo.cpp|#include <SDL2/SDL.h> (a platform library's header, only in platform/sdl)"
  "levels/SdlBare.h|#include <SDL.h> (a platform library's header, only in platform/sdl)"
  "quiz/TtfQuoted.hh|#include \"SDL_ttf.h\" (a platform library's header, only in platform/sdl)"
  "colouring/Commented.cc|#include <SDL2/SDL.h> (a platform library's header"
  "frame/Continued.cc|#include <SDL.h> (a platform library's header"
  "promo/MarkedCrlf.h|#include <SDL2/SDL_ttf.h> (a platform library's header"
  "promo/MarkedCrlf.h|#include <SDL.h> (a platform library's header"
  "levels/Digraph.h|#include <SDL_image.h> (a platform library's header"
  "quiz/HeaderUnit.ixx|#include <SDL.h> (a platform library's header"
  "promo/Gl.cpp|#include <GL/gl.h> (a platform library's header, only in platform/sdl)"
  "parent/Speakers.cxx|#include <AL/al.h> (a platform library's header, only in platform/openal)"
  "promo/Physics.inl|#include <box2d/box2d.h> (a platform library's header, only in platform/box2d)"
  "frame/Http.ipp|#include <curl/curl.h> (a platform library's header, only in platform/curl)"
  "levels/Sound.hxx|#include <sndfile.h> (a platform library's header, only in platform/sndfile)"
  "quiz/Fonts.c|#include <fontconfig/fontconfig.h> (a platform library's header, only in platform/desktop)"
  "colouring/Browser.hpp|#include <emscripten.h> (a platform library's header, only in platform/web)"
  "parent/Html5.cpp|#include <emscripten/html5.h> (a platform library's header, only in platform/web)"
  "platform/openal/OtherLibrary.cpp|#include <SDL.h> (a platform library's header, only in platform/sdl)"
  "app/Library.cpp|#include <curl/curl.h> (a platform library's header, only in platform/curl)"
  "app/Wiring.cpp|#include \"platform/sdl/Leaky.hpp\" pulls in <SDL.h> from platform/sdl/Leaky.hpp"
  "platform/files/Macro.cpp|(an include the check cannot read"
  "frame/Relative.cpp|#include \"../platform/sdl/Window.hpp\" (no ., ..,"
  "levels/Adapter.cpp|#include \"platform/sdl/Window.hpp\" (the game sees only the engine's interfaces, not an adapter)"
  "quiz/Driver.cpp|(the game sees only the engine's interfaces, not the drivers)"
  "frame/Tests.cpp|(the program includes no test, benchmark or tool)"
  "platform/core/Module.cpp|(the engine core knows no module)"
  "platform/scene/Adapter.cpp|(the engine core knows no adapter)"
  "platform/render/Adapter.cpp|(the engine's modules reach adapters only through the interfaces the check names)"
  "platform/physics/Internals.cpp|#include \"platform/box2d/Internals.hpp\" (the engine's modules reach adapters only"
  "platform/anim/UpIntoGame.cpp|(the engine never includes the game)"
  "platform/sdl/UpIntoGame.cpp|(the engine never includes the game)"
  "platform/net/Root.cpp|(nothing includes the composition root)"
  "platform/files/Proc.cpp|\"/proc/... (a platform fact that only platform/desktop knows)"
  "platform/gadgets/Loose.cpp|platform/gadgets/ is in no layer"
  "extras/Stray.cpp|extras/ is in no layer"
  "CMakeLists.txt|the game subsystem extras/ is not in the check's `game` list"
)
# Files that keep to their layer: an allowed include in each.
set(keeps
  frame/Fine.hpp levels/level1/Level1.cpp levels/level1/Scenery.hpp platform/core/Component.hpp
  platform/render/Draw.hpp platform/driver/Options.hpp platform/net/Requests.cpp platform/physics/World.cpp
  platform/box2d/Box2DWorld.hpp platform/box2d/Box2DWorld.cpp platform/box2d/Internals.hpp
  platform/sdl/Window.hpp platform/sdl/Window.cpp platform/sdl/Leaky.hpp platform/openal/Device.cpp
  platform/openal/Device.hpp platform/desktop/Fonts.cpp platform/desktop/Start.cpp platform/web/Loop.cpp
  app/Main.cpp tests/Unchecked.cpp build/Generated.cpp build/check/CMakeCache.txt
)

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${fixture} -P "${CHECK}" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "\n" ";" lines "${output}")
set(wrong "")
if(result EQUAL 0)
  string(APPEND wrong "\n  the check passed a tree that breaks every rule")
endif()
foreach(row ${breaks})
  string(REGEX MATCH "^([^|]+)\\|(.*)$" _ "${row}")
  set(file "${CMAKE_MATCH_1}")
  if(NOT EXISTS "${fixture}/${file}")
    string(APPEND wrong "\n  the fixture has no ${file}")
  endif()
  set(said "${CMAKE_MATCH_2}")
  set(named FALSE)
  foreach(line ${lines})
    string(FIND "${line}" " ${file}: " at)
    string(FIND "${line}" "${said}" why)
    if(at GREATER -1 AND why GREATER at)
      set(named TRUE)
    endif()
  endforeach()
  if(NOT named)
    string(APPEND wrong "\n  not named as it should be: ${file}: ... ${said}")
  endif()
endforeach()
foreach(file ${keeps})
  if(NOT EXISTS "${fixture}/${file}")
    string(APPEND wrong "\n  the fixture has no ${file}")
  endif()
  string(FIND "${output}" " ${file}: " at)
  if(NOT at EQUAL -1)
    string(APPEND wrong "\n  named though it keeps to its layer: ${file}")
  endif()
endforeach()
# Every fixture file is in one of the two lists, so that none is there for nothing.
file(GLOB_RECURSE present RELATIVE "${fixture}" "${fixture}/*")
foreach(file ${present})
  string(FIND "${output}" " ${file}: " at)
  if(NOT file IN_LIST keeps AND at EQUAL -1)
    string(APPEND wrong "\n  ${file} is in neither list")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "The layering check on tests/layering/fixture:${wrong}\nIt said:\n${output}")
endif()
message(STATUS "layering_selftest: the check fails on every broken rule and on nothing else")
