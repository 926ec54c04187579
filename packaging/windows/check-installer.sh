#!/usr/bin/env bash
# Checks the Windows installer under Wine, as a shop would use it: a silent
# install, the Start-menu entry, the installed program (the windows platform
# plugin, on a virtual display) started on the new database it makes in the
# account's %APPDATA%\xssj and again on an existing shop's file copied there,
# each time with its main window up and no message box; then a silent
# uninstall removes the program and keeps the data.
#   packaging/windows/check-installer.sh BUILD_FOLDER DEPS_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
deps=$(cd "$2" && pwd)
run=$here/../../scripts/wine-run.sh
setup=$(ls "$build"/xssj-*-win64-setup.exe)
export WINEPREFIX=$deps/wine WINEDEBUG=-all
drive=$WINEPREFIX/drive_c
program="$drive/Program Files/岚丰销售管理系统"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/岚丰销售管理系统"
data="$drive/users/$(id -un)/AppData/Roaming/xssj"
fail() { echo "FAIL: $*" >&2; exit 1; }

Xvfb :73 -screen 0 1366x768x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=:73
cleanup() { kill $xvfb 2>/dev/null || true; }
trap cleanup EXIT
sleep 1

rm -rf "$program" "$menu" "$data"
"$run" "$setup" /S
[ -f "$program/xssj.exe" ] && [ -f "$program/uninstall.exe" ] || fail "the program was not installed"
[ -f "$menu/岚丰销售管理系统.lnk" ] || fail "no Start-menu entry"
[ ! -e "$program/xssj.db" ] || fail "the installer put a database in the program folder"

# The installed program, started as the menu entry starts it: after a few
# seconds the main window must be up and no message box open.
start_installed() {
  "$run" 'C:\Program Files\岚丰销售管理系统\xssj.exe' -platform windows >/dev/null 2>&1 &
  local started=$!
  sleep 8
  local main boxes
  main=$( (xdotool search --name '^岚丰销售管理系统$' 2>/dev/null || true) | wc -l)
  boxes=$( (xdotool search --name '^信息：$' 2>/dev/null || true) | wc -l)
  kill $started 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  wait $started 2>/dev/null || true
  echo "started the installed program on $1: main windows $main, message boxes $boxes"
  [ "$main" -ge 1 ] && [ "$boxes" -eq 0 ] || fail "the program did not start cleanly on $1"
}
start_installed "a new database"
[ -s "$data/xssj.db" ] || fail "no database in the account's data folder"

# An existing shop's file (here a demo shop) copied into the account's data folder.
rm -f "$data/xssj.db"
"$run" "$program/xssj-newdb.exe" 'C:\users\'"$(id -un)"'\AppData\Roaming\xssj\xssj.db' --demo >/dev/null
# xssj-admin finds the account's shop by itself and finds it sound.
"$run" "$program/xssj-admin.exe" check >/dev/null || fail "xssj-admin check fails on the installed shop's file"
start_installed "an existing shop's file"

"$run" "$program/uninstall.exe" /S
for _ in $(seq 30); do [ -e "$program/xssj.exe" ] || break; sleep 1; done
[ ! -e "$program/xssj.exe" ] || fail "the uninstaller left the program"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
[ -s "$data/xssj.db" ] || fail "the uninstaller removed the shop's data"
echo "installer ok: $(basename "$setup")"
