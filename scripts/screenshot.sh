#!/usr/bin/env bash
# scripts/screenshot.sh [FILE [EXTENDED_FILE]]: a picture of the main window as an operator
# sees it after connecting the base station and switching the link on (default
# docs/main-window.png), then one of the extended parameters window with the subscriber and
# the demodulator connected (default docs/extended-window.png). Runs the simulator and the
# console offscreen, so it needs no display; build first (./run.sh or scripts/build.sh build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/main-window.png}")
extended=$(realpath -m "${2:-$root/docs/extended-window.png}")
mkdir -p "$(dirname "$out")" "$(dirname "$extended")"
work=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT

"$root/build/orvenna-sim" --port-dir "$work/ports" --base 1 --subscriber 2 --demodulator 3 &
sim=$!
for _ in $(seq 50); do [ -e "$work/ports/COM3" ] && break; sleep 0.1; done

mkdir -p "$work/folder"
cp -r "$root/ICO" "$root/Data" "$work/folder/"
[ -d "$root/Info" ] && cp -r "$root/Info" "$work/folder/"
cat >"$work/shot.scenario" <<SCRIPT
click SBStatusBase
click SBRFOnBase
wait 3300
grab TForm1 $out
answer yes
answer yes
click N7
click TForm5.SBStatusSlave
click TForm5.SBStatusUnit3
wait 1100
grab TForm5 $extended
SCRIPT
cd "$work/folder"
# Settings of its own: the operator's remembered ports and "Logfile" box stay out of the picture.
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" "$root/build/orvenna-desk" \
    --port-dir "$work/ports" --script "$work/shot.scenario"
echo "saved $out and $extended"
