#!/usr/bin/env bash
# Installs what building and running need (not the test tools), builds, starts the device
# simulator (base station COM1, subscriber COM2, demodulator COM3) in a port directory of its
# own and the console wired to it.
# Without a display it runs a short offscreen demonstration instead.
# Extra arguments go to the console.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/deps.sh
scripts/build.sh build

# The console's working folder: pictures, video frequency lists and the action journal.
work="$root/.run/work"
ports="$root/.run/ports"
mkdir -p "$work/Data" "$work/Info" "$ports"
ln -sfn "$root/ICO" "$work/ICO"
for folder in Data Info; do
    for f in "$root/$folder"/*; do
        [ -e "$f" ] && [ ! -e "$work/$folder/$(basename "$f")" ] && cp "$f" "$work/$folder/"
    done
done

build/orvenna-sim --port-dir "$ports" --base 1 --subscriber 2 --demodulator 3 &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$ports/COM3" ] && break; sleep 0.1; done

cd "$work"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$root/build/orvenna-desk" --port-dir "$ports" "$@"
else
    echo "No display: running a short demonstration offscreen. It connects the base station,"
    echo "switches the radio link on (\"RF On\"), lets the poll run three ticks and prints what"
    echo "the main window shows, each under the caption the operator reads beside it:"
    echo
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$root/.run/config" "$root/build/orvenna-desk" \
        --port-dir "$ports" --script "$root/scripts/demo.scenario" | scripts/demo-legend.sh
    echo
    echo "To use the console in a window, run ./run.sh from a desktop session (DISPLAY set);"
    echo "scripts/screenshot.sh saves a picture of the main window without a display."
fi
