#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, then configures and
# builds into build/. Used by run.sh, test.sh and CI.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/debian-packages.sh
install_debian_packages build-essential cmake clang-format-14 qt6-base-dev libgl-dev libsqlite3-dev libicu-dev \
  qt6-translations-l10n fonts-noto-cjk libcups2-dev libxlsxwriter-dev libminizip-dev libzint-dev zbar-tools poppler-utils unzip xauth \
  xvfb desktop-file-utils

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXSSJ_WERROR="${XSSJ_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
