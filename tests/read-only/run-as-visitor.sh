#!/bin/bash
# Runs every other test of the build as an account that may write nowhere but
# a temporary folder of its own: the working folder, the build, the sources and
# the home folder are all read-only to it. A test that writes beside itself,
# into the home folder or anywhere outside its temporary folder fails here, and
# so does one that leaves files behind in the temporary folder.
#
# Needs root (to become the unprivileged uid 65534) and setpriv; skips,
# saying so, otherwise. Usage: run-as-visitor.sh BUILD_DIR
set -u
build=${1:?usage: run-as-visitor.sh BUILD_DIR}
self=read_only_run

if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
    echo "skipped: needs root (to run as another account) and setpriv"
    exit 0
fi

as_visitor() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
if ! as_visitor test -r "$build/CTestTestfile.cmake"; then
    echo "skipped: another account cannot reach $build (a folder on its path is closed to it)"
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
home="$scratch/home"       # exists, read-only to the visitor
mkdir -m 555 "$home"

# The tests as ctest knows them: name, working folder, environment, command.
ctest --test-dir "$build" --show-only=json-v1 >"$scratch/tests.json" || exit 1
python3 - "$scratch/tests.json" "$self" >"$scratch/tests.list" <<'EOF' || exit 1
import json, sys
tests = json.load(open(sys.argv[1]))["tests"]
for t in tests:
    if t["name"] == sys.argv[2]:
        continue
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    print("\x1f".join([t["name"], props.get("WORKING_DIRECTORY", "."),
                       "\x1e".join(props.get("ENVIRONMENT", []))] + t["command"]))
EOF

failed=0
while IFS=$'\x1f' read -r -a fields; do
    name=${fields[0]} workdir=${fields[1]} env=${fields[2]}
    command=("${fields[@]:3}")
    tmp="$scratch/tmp-$name"
    mkdir -m 700 "$tmp" && chown 65534:65534 "$tmp"
    environment=(HOME="$home" TMPDIR="$tmp" PATH="$PATH" XDG_RUNTIME_DIR="$tmp")
    if [ -n "$env" ]; then
        IFS=$'\x1e' read -r -a extra <<<"$env"
        environment+=("${extra[@]}")
    fi
    log="$scratch/$name.log"
    (cd "$workdir" && as_visitor env -i "${environment[@]}" "${command[@]}") >"$log" 2>&1
    status=$?
    left=$(find "$tmp" -mindepth 1 -maxdepth 1 | head -5)
    if [ $status -ne 0 ]; then
        echo "FAIL $name (exit $status) as another account in a read-only folder:"
        tail -n 30 "$log"
        failed=1
    elif [ -n "$left" ]; then
        echo "FAIL $name left files in its temporary folder:"
        echo "$left"
        failed=1
    else
        echo "ok   $name"
    fi
done <"$scratch/tests.list"
exit $failed
