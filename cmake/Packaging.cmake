# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the game (`cmake --install`, any prefix) and its Debian package (`cpack -G DEB`).
#   bin/zentik                                   the game; it finds share/zentik beside bin/ at run time
#   share/zentik/                                the assets and the generated voice, sounds and music, in
#                                                one folder (the two never hold the same file)
#   share/applications/io.github.zentik.Zentik.desktop, share/metainfo/io.github.zentik.Zentik.metainfo.xml
#   share/icons/hicolor/{scalable,48x48,...}/apps/io.github.zentik.Zentik.{svg,png}
#   share/man/man6/zentik.6.gz, share/doc/zentik/{copyright,changelog.gz}
# scripts/check-packaging.sh validates all of it; docs/packaging.md explains it.
include(GNUInstallDirs)
set(ZENTIK_APP_ID "io.github.zentik.Zentik")
set(ZENTIK_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this release, for the metainfo and the man page")
# Where the software centre fetches the screenshots of packaging/screenshots/ (the metainfo names
# each as <this>/<file>.png); the only place the address is written.
set(ZENTIK_SCREENSHOTS_URL "https://zentik.org/screenshots" CACHE STRING "Address of packaging/screenshots/ on the web")
set(_pkg "${CMAKE_SOURCE_DIR}/packaging")
set(_out "${CMAKE_BINARY_DIR}/packaging")
# Debian names the folder after the package (GNUInstallDirs would use the project's "Zentik").
set(_docdir "${CMAKE_INSTALL_DATAROOTDIR}/doc/zentik")
file(MAKE_DIRECTORY "${_out}")

install(TARGETS zentik RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Only what the game reads at run time: the recipes of the voice, sounds and music stay behind.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/zentik"
        PATTERN "*.sox" EXCLUDE PATTERN "*.abc" EXCLUDE PATTERN "voice/lines.json" EXCLUDE
        PATTERN "voice/overrides" EXCLUDE)
install(DIRECTORY "${ZENTIK_GENERATED_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/zentik"
        PATTERN ".stamps" EXCLUDE)

# The menu starts `zentik` from the PATH when it is in bin/; from anywhere else (Debian's
# /usr/games, -DCMAKE_INSTALL_BINDIR=games) by its full path.
if(CMAKE_INSTALL_BINDIR STREQUAL "bin")
  set(ZENTIK_DESKTOP_EXEC "zentik")
else()
  set(ZENTIK_DESKTOP_EXEC "${CMAKE_INSTALL_FULL_BINDIR}/zentik")
endif()
configure_file("${_pkg}/${ZENTIK_APP_ID}.desktop" "${_out}/${ZENTIK_APP_ID}.desktop" @ONLY)
configure_file("${_pkg}/${ZENTIK_APP_ID}.metainfo.xml" "${_out}/${ZENTIK_APP_ID}.metainfo.xml" @ONLY)
configure_file("${_pkg}/zentik.6" "${_out}/zentik.6" @ONLY)
install(FILES "${_out}/${ZENTIK_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_out}/${ZENTIK_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/assets/art/icon.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${ZENTIK_APP_ID}.svg")
install(FILES "${_pkg}/copyright" DESTINATION "${_docdir}")

# The PNG icons from the scalable one (tools/icon/make_icon.py, through rsvg-convert), and the
# man page and changelog compressed the way Debian ships them (gzip -9n: no name, no time).
find_program(ZENTIK_RSVG_CONVERT rsvg-convert)
find_program(ZENTIK_GZIP gzip REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_icon_sizes 48 64 128 256 512)
set(_icon_pngs "")
if(ZENTIK_RSVG_CONVERT)
  foreach(size ${_icon_sizes})
    list(APPEND _icon_pngs "${_out}/icons/${size}x${size}/apps/${ZENTIK_APP_ID}.png")
  endforeach()
  add_custom_command(
    OUTPUT ${_icon_pngs}
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py" --svg "${_out}/icon.svg"
            --png-dir "${_out}/icons" --rsvg "${ZENTIK_RSVG_CONVERT}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py" "${CMAKE_SOURCE_DIR}/assets/art/icon.svg"
    COMMENT "Icons at ${_icon_sizes} pixels"
    VERBATIM)
  foreach(size ${_icon_sizes})
    install(FILES "${_out}/icons/${size}x${size}/apps/${ZENTIK_APP_ID}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
else()
  message(WARNING "rsvg-convert not found (package librsvg2-bin): the PNG icons are not made or installed")
endif()
add_custom_command(
  OUTPUT "${_out}/zentik.6.gz" "${_out}/changelog.gz"
  COMMAND sh -c "\"$1\" -9n -c \"$2\" > \"$3\" && \"$1\" -9n -c \"$4\" > \"$5\"" gzip "${ZENTIK_GZIP}"
          "${_out}/zentik.6" "${_out}/zentik.6.gz" "${_pkg}/changelog" "${_out}/changelog.gz"
  DEPENDS "${_out}/zentik.6" "${_pkg}/changelog"
  VERBATIM)
add_custom_target(packaging ALL DEPENDS ${_icon_pngs} "${_out}/zentik.6.gz" "${_out}/changelog.gz")
install(FILES "${_out}/zentik.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${_out}/changelog.gz" DESTINATION "${_docdir}")

# The Debian package: `cpack -G DEB` in a Release build folder that scripts/package.sh configures
# as Debian builds its packages (prefix /usr, the game in /usr/games, dpkg-buildflags' hardening).
set(CPACK_PACKAGE_NAME "zentik")
set(CPACK_PACKAGE_VERSION "${ZENTIK_APP_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Zentik developers")
set(CPACK_PACKAGE_CONTACT "The Zentik developers <support@zentik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "digits from 0 to 9 for small children")
# Debian's description: lines of at most 80 characters, each starting with a space in the file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A touch-screen game that teaches pre-school children the digits from 0 to 9.\n"
  "Every digit has a short narrated scene of its own; a quiz, a colouring book\n"
  "and music come with them, and the voice speaks English, Russian and Ukrainian.\n"
  "\n"
  "There are no adverts from others and nothing to buy, and no personal data is\n"
  "collected; the game shows only its makers' own other games, and everything\n"
  "that leads out of it is behind a question for grown-ups. A kiosk mode\n"
  "(--kiosk) keeps a child inside the game until a parent quits it.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is read from its Debian path (platform/sdl/Fonts.cpp).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zentik.org/")
include(CPack)
