# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The layering the build keeps, checked on every include of every C and C++ file (run by ctest as
# `layering`; `layering_selftest` runs it on tests/layering/fixture, a tree that breaks each rule):
#   the game (frame/, levels/, ...) sees only the engine's interfaces: no adapter, not the drivers;
#   the engine core (platform/core, scene, services, files, input, audio, net) sees neither the
#     engine's modules (render/, physics/, anim/, particles/, driver/) nor any adapter;
#   the engine's modules reach an adapter only through an interface named in `interfaces` below;
#   nothing under platform/ includes the game, nothing includes app/, tests/, bench/ or tools/;
#   a platform library's headers, in any spelling, appear only in ITS adapter's folder, directly
#     or through an in-tree header that pulls them in;
#   a platform fact such as /proc is read only in its adapter's folder (`facts` below);
#   app/ is the composition root: it may include adapters, but no library header.
# Includes are read as the compiler reads them: `#`, `include` and the name may have spaces, tabs
# and /* comments */ between them, a line may go on after a backslash, and a quoted name is looked
# for beside the including file first. A name with `..` in it, an absolute one or one made by a
# macro is refused outright: name every header from the source root.
# tests/, bench/, tools/ and cmake/ (the web toolchain's probes) are not checked: they drive adapters and
# libraries directly on purpose.
# Usage: cmake -DROOT=<source dir> -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "set ROOT to the source folder")
endif()

# The adapters, one line each: the folder, then what its library's headers are spelt like (a regex
# on the lower-cased name between the <> or ""). A new platform's adapter is one more line.
set(adapters
  "platform/sdl      ^(sdl[0-9]*/.*|sdl[a-z0-9_]*\\.h|begin_code\\.h|close_code\\.h|gl/.*|glad/.*|khr/.*)$"
  "platform/openal   ^((al|openal)/.*|al\\.h|alc\\.h|alext\\.h|efx\\.h|efx-.*\\.h)$"
  "platform/sndfile  ^sndfile\\.hh?$"
  "platform/box2d    ^box2d/.*$"
  "platform/curl     ^curl/.*$"
  "platform/desktop  ^fontconfig/.*$"
  "platform/web      ^(emscripten/.*|emscripten\\.h|gles[0-9]*/.*|egl/.*|webgl/.*|vorbis/.*|ogg/.*)$"
)
# Platform facts that only one adapter knows, one line each: the folder, then a regex on the text of
# a file. A row holds once its folder exists (the desktop adapter is where /proc is read).
set(facts
  "platform/desktop  \"/proc/"
)
# The layers by folder (from the source root). A new game subsystem goes into `game` (the root
# CMakeLists.txt's ZENTIK_GAME_SUBSYSTEMS is held to this list); every folder under platform/ is in
# one layer or the check fails.
set(game frame levels quiz colouring parent promo)
set(core platform/core platform/scene platform/services platform/files platform/input platform/audio
    platform/net)
set(modules platform/render platform/physics platform/anim platform/particles platform/driver)
set(root app)
set(unchecked tests bench tools cmake)
# The adapter interfaces a module may include: "module-folder header".
set(interfaces "platform/physics platform/box2d/Box2DWorld.hpp")
set(extensions h hpp hh hxx h++ c cc cpp cxx c++ inl ipp tpp tcc ixx cppm)

set(adapter_folders "")
foreach(row ${adapters})
  string(REGEX MATCH "^([^ ]+) +(.+)$" _ "${row}")
  list(APPEND adapter_folders "${CMAKE_MATCH_1}")
  set(library_of_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# The layer a root-relative path is in: game, core, module, adapter, root, unchecked, platform (a
# folder under platform/ in no layer) or nothing (a system or library header).
function(layer_of path out_layer out_folder)
  string(REGEX MATCH "^[^/]+" top "${path}")
  string(REGEX MATCH "^platform/[^/]+" second "${path}")
  set(layer "")
  set(folder "${top}")
  if(top IN_LIST game)
    set(layer game)
  elseif(top IN_LIST root)
    set(layer root)
  elseif(top IN_LIST unchecked)
    set(layer unchecked)
  elseif(top STREQUAL "platform")
    set(folder "${second}")
    if(second IN_LIST core)
      set(layer core)
    elseif(second IN_LIST modules)
      set(layer module)
    elseif(second IN_LIST adapter_folders)
      set(layer adapter)
    else()
      set(layer platform)
    endif()
  endif()
  set(${out_layer} "${layer}" PARENT_SCOPE)
  set(${out_folder} "${folder}" PARENT_SCOPE)
endfunction()

# The adapters whose library a header name belongs to.
function(owners_of header out)
  string(TOLOWER "${header}" lower)
  set(found "")
  foreach(folder ${adapter_folders})
    if(lower MATCHES "${library_of_${folder}}")
      list(APPEND found "${folder}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# What else the preprocessor takes as white space or skips: a byte-order mark, vertical tab, form feed.
string(ASCII 239 187 191 bom)
string(ASCII 11 12 vf)

set(failures "")
function(fail rel text)
  set(failures "${failures}\n  ${rel}: ${text}" PARENT_SCOPE)
endfunction()

# The files to check: every source form in the game's folders, under platform/ and in app/.
set(globs "")
foreach(top ${game} ${root} platform)
  foreach(ext ${extensions})
    list(APPEND globs "${ROOT}/${top}/*.${ext}")
  endforeach()
endforeach()
file(GLOB_RECURSE sources ${globs})
list(REMOVE_DUPLICATES sources)
list(SORT sources)

set(checked "")
foreach(source ${sources})
  file(RELATIVE_PATH rel "${ROOT}" "${source}")
  layer_of("${rel}" layer folder)
  if(layer STREQUAL "platform")
    fail("${rel}" "${folder}/ is in no layer (add it to the tables at the top of cmake/CheckLayers.cmake)")
    continue()
  endif()
  list(APPEND checked "${rel}")
  string(MAKE_C_IDENTIFIER "${rel}" id)
  set(deps_${id} "")
  set(libs_${id} "")
  get_filename_component(dir "${rel}" DIRECTORY)

  # The directives as the preprocessor sees them: continued lines joined, one list entry a line.
  file(READ "${source}" text)
  string(REPLACE "${bom}" "" text "${text}")
  string(REGEX REPLACE "[\r${vf}]" " " text "${text}")
  string(REPLACE "\\\n" "" text "${text}")
  string(REGEX REPLACE "[][;]" " " text "${text}")
  foreach(row ${facts})
    string(REGEX MATCH "^([^ ]+) +(.+)$" _ "${row}")
    set(owner "${CMAKE_MATCH_1}")
    set(pattern "${CMAKE_MATCH_2}")
    if(IS_DIRECTORY "${ROOT}/${owner}" AND NOT folder STREQUAL owner AND text MATCHES "${pattern}")
      fail("${rel}" "${CMAKE_MATCH_0}... (a platform fact that only ${owner} knows)")
    endif()
  endforeach()
  string(REPLACE "\n" ";" lines "${text}")
  list(FILTER lines INCLUDE REGEX "(include|import)")
  foreach(line ${lines})
    # Comments around the directive: /* ... */ anywhere, and the end of one begun on a line above.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " line "${line}")
    string(REGEX REPLACE "^[^#%\"]*\\*/" " " line "${line}")
    if(NOT line MATCHES "^[ \t]*((#|%:)[ \t]*(include|include_next|import)|(export[ \t]+)?import[ \t]*[<\"])")
      continue()
    endif()
    string(REGEX REPLACE "^[ \t]*((#|%:)[ \t]*(include_next|include|import)|(export[ \t]+)?import)[ \t]*" "" spelt
                         "${line}")
    if(NOT spelt MATCHES "^([<\"])([^>\"]+)[>\"]")
      fail("${rel}" "#include ${spelt} (an include the check cannot read: name the header itself)")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" header)
    if(quote STREQUAL "<")
      set(spelt "<${header}>")
    else()
      set(spelt "\"${header}\"")
    endif()
    if(header MATCHES "(^|/)\\.\\.?(/|$)" OR header MATCHES "^/" OR header MATCHES "\\\\")
      fail("${rel}" "#include ${spelt} (no ., .., \\ or absolute path in an include: name it from the source root)")
      continue()
    endif()
    string(REGEX REPLACE "//+" "/" header "${header}")

    # Where the compiler finds it: a quoted name beside the file first, then from the root.
    set(path "${header}")
    if(quote STREQUAL "\"" AND dir AND EXISTS "${ROOT}/${dir}/${header}" AND NOT IS_DIRECTORY "${ROOT}/${dir}/${header}")
      set(path "${dir}/${header}")
    endif()
    if(EXISTS "${ROOT}/${path}" AND NOT IS_DIRECTORY "${ROOT}/${path}")
      list(APPEND deps_${id} "${path}")
    else()
      owners_of("${header}" owners)
      if(owners)
        list(APPEND libs_${id} "${header}")
        if(NOT folder IN_LIST owners)
          string(REPLACE ";" " or " owners "${owners}")
          fail("${rel}" "#include ${spelt} (a platform library's header, only in ${owners})")
        endif()
        continue()
      endif()
    endif()

    layer_of("${path}" to to_folder)
    set(why "")
    if(to STREQUAL "unchecked")
      set(why "the program includes no test, benchmark or tool")
    elseif(layer STREQUAL "root")
      # The composition root wires everything: only libraries and tests are kept from it.
    elseif(to STREQUAL "root")
      set(why "nothing includes the composition root")
    elseif(to STREQUAL "platform")
      set(why "${to_folder}/ is in no layer")
    elseif(layer STREQUAL "game")
      if(to STREQUAL "adapter")
        set(why "the game sees only the engine's interfaces, not an adapter")
      elseif(to_folder STREQUAL "platform/driver")
        set(why "the game sees only the engine's interfaces, not the drivers")
      endif()
    elseif(to STREQUAL "game")
      set(why "the engine never includes the game")
    elseif(layer STREQUAL "core")
      if(to STREQUAL "module")
        set(why "the engine core knows no module")
      elseif(to STREQUAL "adapter")
        set(why "the engine core knows no adapter")
      endif()
    elseif(layer STREQUAL "module" AND to STREQUAL "adapter" AND NOT "${folder} ${path}" IN_LIST interfaces)
      set(why "the engine's modules reach adapters only through the interfaces the check names")
    endif()
    if(why)
      fail("${rel}" "#include ${spelt} (${why})")
    endif()
  endforeach()
endforeach()

# Library headers pulled in through in-tree headers: follow each file's includes to the end.
foreach(rel ${checked})
  string(MAKE_C_IDENTIFIER "${rel}" id)
  if(NOT deps_${id})
    continue()
  endif()
  layer_of("${rel}" layer folder)
  foreach(first ${deps_${id}})
    set(seen "")
    set(queue "${first}")
    while(queue)
      list(POP_FRONT queue next)
      if(next IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${next}")
      string(MAKE_C_IDENTIFIER "${next}" next_id)
      foreach(header ${libs_${next_id}})
        owners_of("${header}" owners)
        if(NOT folder IN_LIST owners)
          string(REPLACE ";" " or " owners "${owners}")
          fail("${rel}" "#include \"${first}\" pulls in <${header}> from ${next} (a platform library's header, only in ${owners})")
        endif()
      endforeach()
      list(APPEND queue ${deps_${next_id}})
    endwhile()
  endforeach()
endforeach()

# Every top folder that holds C or C++ sources is in a layer (or left unchecked on purpose); a build
# folder inside the source tree (a CMakeCache.txt in it or one folder down) is not the project's.
file(GLOB tops RELATIVE "${ROOT}" "${ROOT}/*")
foreach(top ${tops})
  file(GLOB caches "${ROOT}/${top}/CMakeCache.txt" "${ROOT}/${top}/*/CMakeCache.txt")
  if(NOT IS_DIRECTORY "${ROOT}/${top}" OR top MATCHES "^\\." OR caches
     OR top IN_LIST game OR top IN_LIST root OR top IN_LIST unchecked OR top STREQUAL "platform")
    continue()
  endif()
  set(globs "")
  foreach(ext ${extensions})
    list(APPEND globs "${ROOT}/${top}/*.${ext}")
  endforeach()
  file(GLOB_RECURSE stray RELATIVE "${ROOT}" ${globs})
  foreach(rel ${stray})
    fail("${rel}" "${top}/ is in no layer (add it to the tables at the top of cmake/CheckLayers.cmake)")
  endforeach()
endforeach()

# A game subsystem the build compiles is one the check knows.
if(EXISTS "${ROOT}/CMakeLists.txt")
  file(STRINGS "${ROOT}/CMakeLists.txt" built REGEX "^[ \t]*set\\(ZENTIK_GAME_SUBSYSTEMS ")
  string(REGEX REPLACE "^[ \t]*set\\(ZENTIK_GAME_SUBSYSTEMS +([^)]*)\\).*$" "\\1" built "${built}")
  separate_arguments(built)
  foreach(subsystem ${built})
    if(NOT subsystem IN_LIST game)
      fail("CMakeLists.txt" "the game subsystem ${subsystem}/ is not in the check's `game` list")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "Includes across the layers:${failures}")
endif()
list(LENGTH checked count)
message(STATUS "layering: every include of ${count} files keeps to its layer")
