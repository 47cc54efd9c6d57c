#!/usr/bin/env bash
# scripts/plot-screenshot.sh [FILE]: a picture of the telemetry plot after about 45 s of polling
# the simulator (default docs/telemetry-plot.png): the radio link is off for 12 s from the 10th
# second, which leaves a gap in what only the link brings, the base's voltage and temperature
# change after 20 s, and after 40 s the base falls silent, which marks a lost tick. Runs offscreen, so
# it needs no display; build first (./run.sh or scripts/build.sh build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/docs/telemetry-plot.png}")
mkdir -p "$(dirname "$out")"
work=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT

"$root/build/orvenna-sim" --port-dir "$work/ports" --base 1 --subscriber 2 --demodulator 3 \
    --after 20 --override '1:GET_TELEMETRY_BASE=MST Vpow:118; Temper:044\r\n' \
    --after 40 --fault 1:silent &
sim=$!
for _ in $(seq 50); do [ -e "$work/ports/COM3" ] && break; sleep 0.1; done

mkdir -p "$work/folder"
cp -r "$root/ICO" "$root/Data" "$work/folder/"
[ -d "$root/Info" ] && cp -r "$root/Info" "$work/folder/"
cat >"$work/shot.scenario" <<SCRIPT
click SBStatusBase
click SBRFOnBase
click NTelemetryPlot
wait 10000
click SBRFOffBase
wait 12000
click SBRFOnBase
wait 23000
grab TelemetryPlot $out
SCRIPT
cd "$work/folder"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" "$root/build/orvenna-desk" \
    --port-dir "$work/ports" --script "$work/shot.scenario"
echo "saved $out"
