# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every library comes from Debian's packages (see deps.txt); nothing is downloaded.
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
