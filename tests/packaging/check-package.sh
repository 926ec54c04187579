#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks what a shop's
# computer needs from it: the Qt runtime, its platform plugins and a Chinese
# font among the dependencies; the programs, the menu entry and the icon among
# the files; nothing in it, nor its set-up script, open to every account.
#   check-package.sh BUILD_FOLDER
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# cpack would install through the build's cmake_install.cmake, whose top file
# writes install_manifest.txt into the build folder. A copy of that file that
# writes its manifest here installs into a staging folder, and cpack packs
# that: the build folder stays as it was.
build=$(cd "$build" && pwd)
stage="$out/stage"
mkdir -p "$stage/root"
sed "s|^file(WRITE \"$build/|file(WRITE \"$stage/|" "$build/cmake_install.cmake" >"$stage/cmake_install.cmake"
grep -q "^file(WRITE \"$stage/" "$stage/cmake_install.cmake" || fail "no install manifest line to redirect"
DESTDIR="$stage/root" cmake -DCMAKE_INSTALL_DO_STRIP=1 -P "$stage/cmake_install.cmake" >/dev/null
printf 'include("%s/CPackConfig.cmake")\nset(CPACK_INSTALL_CMAKE_PROJECTS "")\nset(CPACK_INSTALLED_DIRECTORIES "%s;/")\n' \
    "$build" "$stage/root" >"$stage/CPackConfig.cmake"
(cd "$out" && cpack -G DEB -B "$out" --config "$stage/CPackConfig.cmake" >/dev/null)
deb=$(ls "$out"/xssj_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6printsupport6 libcups2 libxlsxwriter4 libminizip1 libsqlite3-0 libicu72 qt6-qpa-plugins qt6-translations-l10n fonts-noto-cjk; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
prefix=$(grep '^CMAKE_INSTALL_PREFIX:' "$build/CMakeCache.txt" | cut -d= -f2)
for needed in ".$prefix/xssj" ".$prefix/xssj-newdb" ".$prefix/xssj-admin" ./usr/share/applications/xssj.desktop \
              ./usr/share/icons/hicolor/48x48/apps/xssj.png ./usr/share/icons/hicolor/256x256/apps/xssj.png; do
    grep -qx -- "$needed" <<<"$files" || fail "the package lacks $needed"
done

control=$(mktemp -d -p "$out")
dpkg-deb -e "$deb" "$control"
[ -x "$control/postinst" ] || fail "no postinst"
! grep -Eq "chmod +(1777|0?666|0?777)" "$control/postinst" || fail "postinst opens files to every account"
! grep -q "xssj-newdb" "$control/postinst" || fail "postinst makes a database (each account makes its own)"
open_to_all=$(dpkg-deb -c "$deb" | awk 'substr($1, 9, 1) == "w" {print $NF}')
[ -z "$open_to_all" ] || fail "writable by every account: $open_to_all"

entry=$(mktemp -d -p "$out")
dpkg-deb -x "$deb" "$entry"
desktop="$entry/usr/share/applications/xssj.desktop"
grep -qx "Exec=$prefix/xssj" "$desktop" || fail "the menu entry does not start $prefix/xssj"
grep -qx "Icon=xssj" "$desktop" || fail "the menu entry has no icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "the menu entry is not valid"
fi
echo "package ok: $(basename "$deb")"
