#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
XSSJ_WERROR=ON bash scripts/setup.sh
# LibreOffice opens the exported spreadsheets in the tests that check them.
source scripts/debian-packages.sh
install_debian_packages libreoffice-calc-nogui
cmake --build build --target format-check
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600)

# The same suite built for Windows and run under Wine, when the prepared Qt
# for Windows is at hand (building it here would take longer than the rest).
if [ -f ../shared/toolchains/qt6-base-6.4.2-win64-mingw.tar.gz ]; then
  XSSJ_WERROR=ON bash scripts/build-windows.sh --test
else
  echo "Windows run skipped: ../shared/toolchains/qt6-base-6.4.2-win64-mingw.tar.gz is absent"
fi
