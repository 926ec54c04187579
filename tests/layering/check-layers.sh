#!/usr/bin/env bash
# Keeps the layers as drawn in docs/ARCHITECTURE.md: fails when a file includes
# a layer above its own, or when util, store or domain include a Qt GUI or
# widget header. Usage: check-layers.sh SOURCE_DIR QT_INCLUDE_DIR
set -u
src="$1/src"
qt="$2"
pages="products|sales|customers|query|reports|settings"
failed=0

# Qt's GUI and widget headers, by every name they can be included under.
gui_headers=$(for module in QtGui QtWidgets QtPrintSupport QtOpenGL; do
    [ -d "$qt/$module" ] || continue
    echo "$module"
    ls "$qt/$module" | sed "s#^#$module/#"
    ls "$qt/$module"
done | sort -u)

# forbid LAYER_FOLDERS PATTERN WHY
forbid() {
    local folders="$1" pattern="$2" why="$3"
    for folder in $folders; do
        [ -d "$src/$folder" ] || continue
        local hits
        hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)/" "$src/$folder" --include='*.h' --include='*.cpp')
        if [ -n "$hits" ]; then
            echo "$why:"
            echo "$hits"
            failed=1
        fi
    done
}

forbid "util store" "domain|ui|context|app|$pages" "util and store include nothing above them"
forbid "domain" "ui|context|app|$pages" "the domain includes no widgets, context, pages or app"
forbid "ui" "context|app|$pages" "the shared widget layer includes no context, page or app"
forbid "context" "app|$pages" "the context includes no page or app"
for page in products sales customers query reports settings; do
    others=$(echo "$pages" | tr '|' '\n' | grep -vx "$page" | paste -sd'|')
    [ "$page" = sales ] && others=$(echo "$others" | tr '|' '\n' | grep -vx products | paste -sd'|')
    forbid "$page" "app|$others" "a page includes no app and no other page (sales may use products' tree and row)"
done

for folder in util store domain; do
    while IFS= read -r line; do
        header=$(echo "$line" | sed -E 's/.*#[[:space:]]*include[[:space:]]*<([^>]+)>.*/\1/')
        if echo "$gui_headers" | grep -qxF "$header"; then
            echo "$folder includes a GUI header: $line"
            failed=1
        fi
    done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q" "$src/$folder" --include='*.h' --include='*.cpp')
done

[ -n "$gui_headers" ] || { echo "no Qt GUI headers found under $qt"; failed=1; }
[ $failed -eq 0 ] && echo "layers kept"
exit $failed
