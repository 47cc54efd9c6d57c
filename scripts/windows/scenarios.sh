#!/usr/bin/env bash
# scenarios.sh [NAME...]: runs the scenario files of tests/scenarios (all, or those named) with
# the packaged Windows console (build-windows/stage) under Wine and Xvfb, each against the Linux
# simulator started with the file's "# sim:" options (a file without them has no device). Wine's
# COMn is the simulator's COMn: the prefix's dosdevices/comN links follow the simulator's port
# folder while the file runs, so an unplugged port vanishes for the console too and comes back
# under its new pseudo-terminal.
# A file passes when the console exits with 0: a file's "expect" lines make it exit with 3 when
# one is not met. Prints one line per file, then the tally; fails when a file failed, and keeps
# the output of each failed file in build-windows/scenario-failures/.
# Run scripts/windows/build.sh first. ORVENNA_SIM names the simulator (default: build/orvenna-sim,
# built into build-windows/host when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build-windows
console=$out/stage/bin/orvenna-desk.exe
[ -f "$console" ] || {
    echo "scenarios.sh: no $console (run scripts/windows/build.sh)" >&2
    exit 1
}

sim=${ORVENNA_SIM:-$root/build/orvenna-sim}
if [ ! -x "$sim" ]; then
    echo "== simulator (build-windows/host)"
    [ -f "$out/host/build.ninja" ] ||
        cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    nice -n 19 cmake --build "$out/host" --target orvenna-sim -j2 >/dev/null
    sim=$out/host/orvenna-sim
fi

. scripts/windows/wine.sh
use_prefix "$out/wineprefix"

scratch=$(mktemp -d)
simulator= follower=
stop_scenario() {
    local pid
    for pid in $follower $simulator; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    follower= simulator=
    rm -f "$WINEPREFIX"/dosdevices/com[0-9]*
}
cleanup() {
    stop_scenario
    end_session
    rm -rf "$scratch"
}
trap cleanup EXIT

# One X server and one Wine session for the whole run, started before the links are made.
start_display
keep_session

names=("$@")
if ((${#names[@]} == 0)); then
    for file in tests/scenarios/*.scenario; do
        names+=("$(basename "$file" .scenario)")
    done
fi

rm -rf "$out/scenario-failures"
passed=0 failed=() started=$(date +%s)
for name in "${names[@]}"; do
    file=$root/tests/scenarios/$name.scenario
    run=$scratch/$name
    mkdir -p "$run/work/Info" "$run/ports"
    cp -r ICO Data "$run/work/"
    : >"$run/work/Info/Info1.inf"
    cp "$file" "$run/work/run.scenario"
    # The console's settings are its registry key under Wine: each file starts without them.
    wine reg delete 'HKCU\Software\orvenna-desk' /f >/dev/null 2>&1 || true

    mapfile -t options < <(python3 -c '
import shlex, sys
for line in open(sys.argv[1], encoding="utf-8"):
    line = line.strip()
    if line.startswith("# sim:"):
        print("\n".join(shlex.split(line[len("# sim:"):])))' "$file")
    # A file without them runs with no device at all.
    : >"$run/sim.out"
    if ((${#options[@]})); then
        # Wine starts the console seconds later than Linux does: the file's faults are timed
        # from the console's first request instead of the simulator's start.
        "$sim" --port-dir "$run/ports" --after-from first-request "${options[@]}" \
            >"$run/sim.out" 2>&1 &
        simulator=$!
        for _ in $(seq 100); do
            compgen -G "$run/ports/COM*" >/dev/null && break
            sleep 0.05
        done
    fi
    follow_ports "$run/ports" &
    follower=$!
    sleep 0.2

    code=0
    (cd "$run/work" && timeout 300 wine "$console" --script run.scenario \
        >"$run/out" 2>"$run/err") || code=$?
    stop_scenario
    if [ "$code" = 0 ]; then
        passed=$((passed + 1))
        echo "ok      $name"
    else
        failed+=("$name")
        echo "FAILED  $name (exit $code; its output in build-windows/scenario-failures/$name)"
        mkdir -p "$out/scenario-failures/$name"
        cp "$run/out" "$run/err" "$run/sim.out" "$out/scenario-failures/$name/"
        sed 's/^/        /' "$run/err" | grep -v '^ *$' | head -n 20 || true
    fi
done

echo "== ${passed} of ${#names[@]} scenario files passed under Wine in $(($(date +%s) - started)) s"
((${#failed[@]} == 0)) || {
    echo "failed: ${failed[*]}"
    exit 1
}
