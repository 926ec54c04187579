#!/usr/bin/env bash
# Sets up, builds and redraws the README's pictures under docs/screenshots:
# the pages at the size the window opens at, at 125 % and 150 %, and as a
# 1366 × 768 screen and a 1920 × 1080 screen at 150 % give the window room;
# and a printed receipt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --build build -j"$(nproc)" --target xssj-screenshots
build/tools/xssj-screenshots docs/screenshots --receipt
# The sale's receipt, printed into a PDF the way a system printer would get it.
pdftoppm -png -r 160 -singlefile docs/screenshots/7-receipt.pdf docs/screenshots/7-receipt
rm docs/screenshots/7-receipt.pdf
for percent in 125 150; do
    build/tools/xssj-screenshots "docs/screenshots/scale-$percent" --scale "${percent:0:1}.${percent:1}"
done
# What a maximized window gets above a 40-pixel taskbar, in the scale's own pixels.
build/tools/xssj-screenshots docs/screenshots/screen-1366x768 --size 1366x700
build/tools/xssj-screenshots docs/screenshots/screen-1920x1080-150 --scale 1.5 --size 1280x693
