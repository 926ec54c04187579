#!/usr/bin/env bash
# Cross-builds the program, xssj-newdb and the tests for Windows x86-64 into
# build-win/, on Debian 12, and makes the installer and the portable zip
# there. Qt comes from ../shared/toolchains when it is there, otherwise it is
# built from Debian's qt6-base source (about 17 minutes on an idle two-core
# machine); SQLite is made from Debian's sqlite3 source, minizip and libxlsxwriter
# from Debian's sources against Debian's MinGW zlib, libzint (its
# barcode core only) from Debian's zint source. All are kept in
# build-win-deps/ for the next run.
#   scripts/build-windows.sh [--test]
#     --test  then runs the tests under Wine and checks the installer there
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build-win-deps
shared_qt=$root/../shared/toolchains/qt6-base-6.4.2-win64-mingw.tar.gz
run_tests=false
for arg in "$@"; do
  case $arg in
    --test) run_tests=true ;;
    *) echo "usage: scripts/build-windows.sh [--test]" >&2; exit 2 ;;
  esac
done

source scripts/debian-packages.sh
install_debian_packages g++-mingw-w64-x86-64-posix mingw-w64-tools nsis wine wine64 fonts-noto-cjk locales tcl \
  dpkg-dev ninja-build cmake qt6-base-dev qt6-translations-l10n zip xvfb xauth xdotool libz-mingw-w64-dev
mkdir -p "$deps"

# Debian's source of a package, through a deb-src entry for the same archive
# that is there only while the source is fetched.
fetch_source() {
  local package=$1 into=$2 entry=/etc/apt/sources.list.d/xssj-deb-src.sources
  as_root tee "$entry" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  as_root apt-get update -qq
  (cd "$into" && apt-get source -qq --download-only "$package" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  as_root rm -f "$entry"
  as_root apt-get update -qq
  (cd "$into" && dpkg-source -x --no-check ./"$package"_*.dsc src >/dev/null)
}

# SQLite 3.40.1 as one C file, from the same source Debian builds its library from.
if [ ! -f "$deps/sqlite/sqlite3.c" ]; then
  work=$(mktemp -d)
  fetch_source sqlite3 "$work"
  mkdir -p "$work/src/out"
  (cd "$work/src/out" && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  mkdir -p "$deps/sqlite"
  cp "$work/src/out/sqlite3.c" "$work/src/out/sqlite3.h" "$deps/sqlite/"
  rm -rf "$work"
fi

# minizip 1.1, the version Debian's libminizip-dev has (Debian's patches
# applied), as a static library beside the MinGW zlib headers it needs: it
# reads the .xlsx imports, and libxlsxwriter writes its workbooks with it.
if [ ! -f "$deps/minizip/lib/libminizip.a" ]; then
  work=$(mktemp -d)
  fetch_source minizip "$work"
  mkdir -p "$deps/minizip/lib" "$deps/minizip/include/minizip"
  for unit in ioapi unzip zip iowin32; do
    x86_64-w64-mingw32-gcc -O2 -w -c "$work/src/$unit.c" -o "$work/$unit.o" # its own warnings are not ours
  done
  x86_64-w64-mingw32-ar rcs "$deps/minizip/lib/libminizip.a" "$work"/*.o
  cp "$work"/src/{ioapi,unzip,zip,iowin32,crypt}.h "$deps/minizip/include/minizip/"
  cp /usr/x86_64-w64-mingw32/include/{zlib,zconf}.h "$deps/minizip/include/"
  rm -rf "$work"
fi

# libxlsxwriter 1.1.4, the version Debian's libxlsxwriter-dev has, as a static
# library on that minizip (as Debian builds it), not on its own bundled copy.
if [ ! -f "$deps/xlsxwriter/system-minizip" ]; then
  work=$(mktemp -d)
  fetch_source libxlsxwriter "$work"
  rm -rf "$deps/xlsxwriter"
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$deps/xlsxwriter" \
    -DCMAKE_INSTALL_LIBDIR=lib -DUSE_SYSTEM_MINIZIP=ON -DMINIZIP_INCLUDE_DIR="$deps/minizip/include" \
    -DMINIZIP_LIBRARY="$deps/minizip/lib/libminizip.a" >/dev/null
  cmake --build "$work/build" >/dev/null && cmake --install "$work/build" >/dev/null
  touch "$deps/xlsxwriter/system-minizip"
  rm -rf "$work"
fi

# libzint 2.11.1, the version Debian's libzint-dev has, without PNG or Qt; its static library is what is linked.
if [ ! -f "$deps/zint/lib/libzint-static.a" ]; then
  work=$(mktemp -d)
  fetch_source zint "$work"
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DZINT_STATIC=ON -DZINT_USE_PNG=OFF -DZINT_USE_QT=OFF \
    -DCMAKE_INSTALL_PREFIX="$deps/zint" >/dev/null
  cmake --build "$work/build" >/dev/null && cmake --install "$work/build" >/dev/null
  rm -rf "$work"
fi

# Qt for Windows: the prepared tree, or the same tree built from Debian's source.
if [ ! -x "$deps/qt6-win64/bin/qt-cmake" ]; then
  if [ -f "$shared_qt" ]; then
    tar xzf "$shared_qt" -C "$deps"
  else
    echo "building Qt for Windows from Debian's qt6-base source (about 17 minutes)"
    work=$(mktemp -d)
    fetch_source qt6-base "$work"
    mkdir -p "$work/build"
    (cd "$work/build" && "$work/src/configure" -prefix "$deps/qt6-win64" -qt-host-path /usr -xplatform win32-g++ \
      -release -shared -nomake examples -nomake tests -no-pkg-config -no-icu -no-opengl -no-dbus -no-zstd \
      -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz \
      -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent \
      -no-feature-tabletevent -no-feature-vulkan -no-feature-androiddeployqt \
      -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64-toolchain.cmake" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null &&
      ninja >/dev/null && ninja install >/dev/null)
    rm -rf "$work"
  fi
fi

"$deps/qt6-win64/bin/qt-cmake" -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw64-toolchain.cmake" \
  -DXSSJ_SQLITE_AMALGAMATION="$deps/sqlite/sqlite3.c" -DXSSJ_WERROR="${XSSJ_WERROR:-OFF}" \
  -DXLSXWRITER_INCLUDE_DIR="$deps/xlsxwriter/include" -DXLSXWRITER_LIBRARY="$deps/xlsxwriter/lib/libxlsxwriter.a" \
  -DMINIZIP_INCLUDE_DIR="$deps/minizip/include" -DMINIZIP_LIBRARY="$deps/minizip/lib/libminizip.a" \
  -DZINT_INCLUDE_DIR="$deps/zint/include" -DZINT_LIBRARY="$deps/zint/lib/libzint-static.a" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh" >/dev/null
cmake --build build-win
# Qt's Chinese translations beside the programs and the tests, where the Windows folder keeps them.
for folder in build-win/src/app build-win/tests; do
  mkdir -p "$folder/translations"
  cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$folder/translations/"
done

# A Wine prefix for the tests: Qt's variables in the registry (Wine passes no
# QT_* variable on), a Chinese locale, and one server kept running.
prepare_wine() {
  mkdir -p "$deps/locale"
  [ -d "$deps/locale/zh_CN.UTF-8" ] || localedef -i zh_CN -f UTF-8 "$deps/locale/zh_CN.UTF-8" 2>/dev/null || true
  export WINEPREFIX="$deps/wine" WINEDEBUG=-all WINEARCH=win64
  mkdir -p "$WINEPREFIX"
  wineserver -k >/dev/null 2>&1 || true
  (wineserver -p && wine wineboot) >/dev/null 2>&1 </dev/null
  local font
  font=$(dirname "$(fc-match -f '%{file}' 'Noto Sans CJK SC')")
  for setting in "QT_QPA_PLATFORM=offscreen" "QT_FORCE_STDERR_LOGGING=1" "QT_QPA_FONTDIR=Z:${font//\//\\}"; do
    wine reg add 'HKCU\Environment' /v "${setting%%=*}" /d "${setting#*=}" /f >/dev/null 2>&1 </dev/null
  done
}

prepare_wine
trap 'WINEPREFIX="$deps/wine" wineserver -k >/dev/null 2>&1 || true' EXIT
bash packaging/windows/make-packages.sh "$root/build-win" "$deps"
if $run_tests; then
  (cd build-win && ctest --output-on-failure -j"$(nproc)" --timeout 600)
  bash packaging/windows/check-installer.sh "$root/build-win" "$deps"
fi
