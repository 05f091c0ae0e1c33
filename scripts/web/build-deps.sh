#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Zentik developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libraries the web version links (SDL2, SDL2_image, SDL2_ttf, freetype, libpng, zlib, libogg,
# libvorbis, Box2D) for WebAssembly with Debian's Emscripten, from Debian's source packages.
#
# The result is a prefix (include/, lib/, lib/cmake/, lib/pkgconfig/) in a cache outside the clone:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/zentik/wasm/<key>/
# where <key> covers the source package versions, the Emscripten version, the flags and this script, so a
# second run with nothing changed does nothing. The machine's apt setup is not touched: the deb-src lines
# and the package lists live in the cache's own apt/ folder. The last line printed is the prefix.
#
#   scripts/web/build-deps.sh [-jN] [--threads]     (default -j3; --threads: built with -pthread, for a
#                                                    page served with COOP/COEP; a prefix of its own)
set -euo pipefail

jobs=3
threads=0
for arg in "$@"; do
  case "$arg" in
  -j*) jobs="${arg#-j}" ;;
  --threads) threads=1 ;;
  *)
    echo "usage: $0 [-jN] [--threads]" >&2
    exit 2
    ;;
  esac
done

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/zentik/wasm"
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

for tool in emcc emcmake emconfigure emmake apt-get apt-cache dpkg-source; do
  command -v "$tool" >/dev/null || {
    echo "build-deps: $tool is missing (Debian packages emscripten, apt, dpkg-dev)" >&2
    exit 1
  }
done

# Debian source packages, in build order.
packages=(zlib libpng1.6 freetype libogg libvorbis libsdl2 libsdl2-image libsdl2-ttf box2d)

# The flags every library is compiled with. Without --threads SDL has no threads and the game's tasks
# must run inline; wasm objects with and without -pthread cannot be linked together.
cflags="-O2"
ldflags=""
sdl_threads=OFF
if [ "$threads" = 1 ]; then
  cflags="-O2 -pthread"
  ldflags="-pthread"
  sdl_threads=ON
fi

# --- The private apt setup: Debian 12's deb-src lines, read by nobody but this script.
cat >"$apt_dir/sources.list.d/zentik-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=$(id -un)")
mkdir -p "$apt_dir/cache/archives/partial"

# The lists are refreshed once a day; the versions they name make the key.
stamp="$apt_dir/lists/.updated"
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
  apt-get "${apt_opts[@]}" -qq update
  touch "$stamp"
fi

declare -A version
for p in "${packages[@]}"; do
  v="$(apt-cache "${apt_opts[@]}" showsrc --only-source "$p" 2>/dev/null |
    awk '/^Version:/ {print $2}' | sort -V | tail -1)"
  [ -n "$v" ] || {
    echo "build-deps: no source package $p in Debian's lists" >&2
    exit 1
  }
  version[$p]="$v"
done

key_text="$(
  for p in "${packages[@]}"; do echo "$p=${version[$p]}"; done
  echo "emcc=$(emcc -dumpversion)"
  echo "cflags=$cflags ldflags=$ldflags"
  sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1
)"
key="$(printf '%s\n' "$key_text" | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"

if [ -f "$prefix/.complete" ]; then
  echo "build-deps: cached, nothing to build"
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$key"
log="$cache_root/build-$key.log"
# A failed run leaves its sources in $work for the next; the prefix starts empty.
rm -rf "$prefix"
mkdir -p "$work" "$prefix"
printf '%s\n' "$key_text" >"$prefix/key.txt"
: >"$log"
echo "build-deps: building into $prefix (log: $log)"
start=$SECONDS

fail() {
  echo "build-deps: $1 failed; the last lines of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
}

# Fetches and unpacks one source package; prints its folder.
fetch() {
  local p="$1" dir="$work/src/$1"
  if [ -d "$dir/tree" ]; then
    echo "$dir/tree"
    return
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && apt-get "${apt_opts[@]}" -qq source --download-only "$p=${version[$p]}") >>"$log" 2>&1 ||
    fail "download of $p"
  local dsc
  dsc="$(ls "$dir"/*.dsc | head -1)"
  (cd "$dir" && dpkg-source --no-check -x "$dsc" tree) >>"$log" 2>&1 || fail "unpacking $p"
  echo "$dir/tree"
}

# A CMake project: source folder, then its options.
cmake_build() {
  local name="$1" src="$2"
  shift 2
  echo "  $name ($((SECONDS - start)) s)"
  {
    emcmake cmake -S "$src" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
      -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
      "$@" &&
      cmake --build "$work/build/$name" -j"$jobs" &&
      cmake --install "$work/build/$name"
  } >>"$log" 2>&1 || fail "$name"
}

zlib_dir=$(fetch zlib)
# zlib's own configure: its CMake file wants the Windows resource file that Debian's source leaves out.
echo "  zlib ($((SECONDS - start)) s)"
{
  cd "$zlib_dir" &&
    CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a &&
    emmake make install
} >>"$log" 2>&1 || fail zlib
cd "$here"
# zlib's CMake installs no config; the static library is all the others look for.
zinc=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

png_dir=$(fetch libpng1.6)
cmake_build libpng "$png_dir" "${zinc[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_BUILD_ZLIB=OFF -Dld-version-script=OFF

ft_dir=$(fetch freetype)
cmake_build freetype "$ft_dir" "${zinc[@]}" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON

ogg_dir=$(fetch libogg)
cmake_build libogg "$ogg_dir" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF

vorbis_dir=$(fetch libvorbis)
cmake_build libvorbis "$vorbis_dir" -DOGG_ROOT="$prefix" -DOGG_INCLUDE_DIR="$prefix/include" \
  -DOGG_LIBRARY="$prefix/lib/libogg.a"

sdl_dir=$(fetch libsdl2)
cmake_build SDL2 "$sdl_dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=$sdl_threads \
  -DSDL_THREADS=$sdl_threads

img_dir=$(fetch libsdl2-image)
cmake_build SDL2_image "$img_dir" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF "${zinc[@]}" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a"

ttf_dir=$(fetch libsdl2-ttf)
cmake_build SDL2_ttf "$ttf_dir" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" "${zinc[@]}"

box2d_dir=$(fetch box2d)
cmake_build box2d "$box2d_dir" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

elapsed=$((SECONDS - start))
{
  echo "built in ${elapsed} s with -j$jobs"
  du -sh "$prefix/lib" | sed 's/^/lib: /'
  (cd "$prefix/lib" && ls -l --block-size=K *.a | awk '{print $5, $9}')
} | tee "$prefix/sizes.txt" >>"$log"
rm -rf "$work"
touch "$prefix/.complete"
echo "build-deps: done in ${elapsed} s"
echo "$prefix"
