# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The web build's toolchain: Debian's Emscripten, with the libraries of scripts/web/build-deps.sh.
#   cmake -S cmake/web -B build/web-probe -DCMAKE_TOOLCHAIN_FILE=cmake/web/Toolchain.cmake \
#         -DZENTIK_WASM_PREFIX="$(scripts/web/build-deps.sh | tail -1)"
# Emscripten's node needs its modules from Debian's folder (NODE_PATH=/usr/share/nodejs); node 20's
# fetch cannot read a local .wasm, so programs run through node without it.
set(ZENTIK_WASM_PREFIX "" CACHE PATH "The prefix that scripts/web/build-deps.sh printed")
if(NOT ZENTIK_WASM_PREFIX OR NOT EXISTS "${ZENTIK_WASM_PREFIX}/.complete")
  message(FATAL_ERROR "ZENTIK_WASM_PREFIX must name a finished prefix of scripts/web/build-deps.sh")
endif()
# Passed to try_compile projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENTIK_WASM_PREFIX)

if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# The link runs Emscripten's JavaScript tools, which need the node modules at build time too, whatever
# the shell that runs the build has set.
set(CMAKE_C_LINKER_LAUNCHER env "NODE_PATH=$ENV{NODE_PATH}")
set(CMAKE_CXX_LINKER_LAUNCHER env "NODE_PATH=$ENV{NODE_PATH}")
find_program(ZENTIK_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZENTIK_NODE};--no-experimental-fetch" CACHE STRING "" FORCE)

# Libraries are looked for in the prefix only (never the machine's /usr), programs on the machine.
list(PREPEND CMAKE_FIND_ROOT_PATH "${ZENTIK_WASM_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${ZENTIK_WASM_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "${ZENTIK_WASM_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Emscripten 3.1.6's libc++ has only <experimental/coroutine>: include/coroutine maps it.
set(CMAKE_CXX_FLAGS_INIT "-isystem ${CMAKE_CURRENT_LIST_DIR}/include")
# Written out by the HTML shell's own code, and used by SDL's audio and the main loop.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-sMINIFY_HTML=0 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]")
# A prefix built with --threads is linked only by code compiled with -pthread, and the reverse: the
# prefix decides.
file(READ "${ZENTIK_WASM_PREFIX}/key.txt" zentik_wasm_key)
if(zentik_wasm_key MATCHES "-pthread")
  set(ZENTIK_WEB_THREADS ON)
  string(APPEND CMAKE_C_FLAGS_INIT " -pthread")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -pthread")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -pthread -sPTHREAD_POOL_SIZE=8")
else()
  set(ZENTIK_WEB_THREADS OFF)
endif()
