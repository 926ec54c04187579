#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, with the Qt and MinGW
# DLLs on its path, in the prefix build-windows.sh prepared (Chinese locale,
# offscreen Qt, logging to stderr). CTest's emulator for the Windows tests.
#   scripts/wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
deps="${XSSJ_WIN_DEPS:-$(cd "$(dirname "$0")/.." && pwd)/build-win-deps}"
export WINEPREFIX="$deps/wine" WINEDEBUG=-all WINEARCH=win64
# Wine takes its code page from the locale: zh_CN gives code page 936 file names.
export LOCPATH="$deps/locale"
winpath() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(winpath "$deps/qt6-win64/bin");$(winpath /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(winpath /usr/x86_64-w64-mingw32/lib)"
exec env LC_ALL=zh_CN.UTF-8 wine "$@"
