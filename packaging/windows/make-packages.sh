#!/usr/bin/env bash
# Makes the Windows packages from a cross build: the portable folder (the
# programs, the Qt and MinGW DLLs they load, the windows platform plugin and
# style, Qt's Chinese translations, and a new, empty xssj.db, so that the copy
# keeps its data beside itself), zipped as xssj-<version>-win64.zip, and the
# installer xssj-<version>-win64-setup.exe, which holds the same files but the
# database (an installed copy makes one per account on its first start).
#   packaging/windows/make-packages.sh BUILD_FOLDER DEPS_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
deps=$(cd "$2" && pwd)
qt=$deps/qt6-win64
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt").0
name=xssj-$version-win64
stage=$build/$name
dll_folders=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

rm -rf "$stage" "$build/$name.zip" "$build/$name-setup.exe"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
cp "$build/src/app/xssj.exe" "$build/tools/xssj-newdb.exe" "$build/tools/xssj-admin.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$build/src/app/translations/qtbase_zh_CN.qm" "$stage/translations/" # put there by the build

# Every DLL the programs and plugins load that is not part of Windows, and the ones those load.
copy_dlls() {
  local dll found
  for dll in $(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'); do
    [ -f "$stage/$dll" ] && continue
    found=""
    for folder in "${dll_folders[@]}"; do
      [ -f "$folder/$dll" ] && found=$folder/$dll && break
    done
    [ -n "$found" ] || continue # a system DLL
    cp "$found" "$stage/"
    copy_dlls "$found"
  done
}
for binary in "$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll; do
  copy_dlls "$binary"
done
x86_64-w64-mingw32-strip "$stage"/*.exe

# The installer removes exactly what it installed.
filelist=$build/uninstall-files.nsh
(cd "$stage" && find . -type f | sed 's|^\./||; s|/|\\|g' | sort | sed 's|^|  Delete "$INSTDIR\\|; s|$|"|') > "$filelist"
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||; s|/|\\|g' | sort -r | sed 's|^|  RMDir "$INSTDIR\\|; s|$|"|') >> "$filelist"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$build/$name-setup.exe" -DFILELIST="$filelist" \
  "$here/xssj.nsi"

# The portable copy: the same files and a new database beside the program.
"$(dirname "$here")/../scripts/wine-run.sh" "$stage/xssj-newdb.exe" 'Z:'"${stage//\//\\}"'\xssj.db' >/dev/null
(cd "$build" && zip -qr "$name.zip" "$name")
echo "made $build/$name-setup.exe and $build/$name.zip"
