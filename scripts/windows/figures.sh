#!/usr/bin/env bash
# figures.sh [SECONDS]: the status poll's cost with the Linux console and with the Windows console
# under Wine, one after the other in one run, each against the simulator with the radio link on
# (every tick reads the state, the link quality and both telemetries: five exchanges behind
# 10 ms pauses, a 50 ms floor). For each it prints:
#   cpu_percent   the console process's CPU time over the measured span, as a share of that span;
#   wineserver    under Wine, the Wine server's CPU time over the same span (Wine's own cost);
#   tick_ms       the median and the largest tick duration the status bar showed;
#   floor_ratio   the median tick over its 50 ms floor of pauses.
# Run scripts/windows/build.sh (for the staged Windows console) and ./run.sh or scripts/build.sh
# (for build/orvenna-desk and build/orvenna-sim) first.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build-windows
span=${1:-30}
sim=$root/build/orvenna-sim
for program in "$sim" "$root/build/orvenna-desk" "$out/stage/bin/orvenna-desk.exe"; do
    [ -e "$program" ] || {
        echo "figures.sh: no $program" >&2
        exit 1
    }
done
. scripts/windows/wine.sh
use_prefix "$out/wineprefix"

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    end_session
    rm -f "$WINEPREFIX"/dosdevices/com[0-9]*
    rm -rf "$scratch"
}
trap cleanup EXIT

start_display
keep_session

# The scenario: connect, switch the radio link on, then read the tick's time once a second.
{
    echo "click SBStatusBase"
    echo "click SBRFOnBase"
    echo "wait 5000"
    for _ in $(seq "$span"); do
        echo "wait 1000"
        echo "show StatusBar1.3 text"
    done
} >"$scratch/figures.scenario"

# CPU seconds (user + system) of a process so far.
cpu_seconds() {
    awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"
}

# measure NAME PATTERN COMMAND...: runs the console, finds its process by PATTERN, measures.
measure() {
    local name=$1 pattern=$2
    shift 2
    local run=$scratch/$name
    mkdir -p "$run/work/Info" "$run/ports"
    cp -r ICO Data "$run/work/"
    : >"$run/work/Info/Info1.inf"
    cp "$scratch/figures.scenario" "$run/work/"
    "$sim" --port-dir "$run/ports" --base 1 >/dev/null 2>&1 &
    local simulator=$!
    pids+=("$simulator")
    for _ in $(seq 100); do
        [ -L "$run/ports/COM1" ] && break
        sleep 0.05
    done
    ln -sfn "$(readlink "$run/ports/COM1")" "$WINEPREFIX/dosdevices/com1"
    (cd "$run/work" && "$@" >"$run/out" 2>"$run/err") &
    local console=$!
    local pid=
    for _ in $(seq 200); do
        pid=$(pgrep -n -f "$pattern" || true)
        [ -n "$pid" ] && break
        sleep 0.05
    done
    sleep 6 # started, connected, the radio link on
    local server
    server=$(pgrep -n wineserver || true)
    local c0 s0=0 t0 c1 s1=0 t1
    c0=$(cpu_seconds "$pid")
    [ -n "$server" ] && s0=$(cpu_seconds "$server")
    t0=$(date +%s.%N)
    sleep $((span - 4))
    c1=$(cpu_seconds "$pid")
    [ -n "$server" ] && s1=$(cpu_seconds "$server")
    t1=$(date +%s.%N)
    wait "$console" || true
    kill "$simulator" 2>/dev/null || true
    python3 - "$name" "$c0" "$c1" "$s0" "$s1" "$t0" "$t1" "$run/out" <<'EOF'
import re, statistics, sys
name, c0, c1, s0, s1, t0, t1, out = sys.argv[1:]
span = float(t1) - float(t0)
ticks = [float(m.group(1).replace(",", "."))
         for m in re.finditer(r"([0-9]+(?:[.,][0-9]+)?) ms", open(out, encoding="utf-8").read())]
print(f"{name}:")
print(f"  cpu_percent  {100 * (float(c1) - float(c0)) / span:.2f}")
if name.startswith("wine"):
    print(f"  wineserver   {100 * (float(s1) - float(s0)) / span:.2f} %")
if ticks:
    median = statistics.median(ticks)
    print(f"  tick_ms      median {median:.1f}, largest {max(ticks):.1f} ({len(ticks)} ticks)")
    print(f"  floor_ratio  {median / 50:.2f}")
else:
    print("  tick_ms      none shown")
EOF
}

measure linux "build/orvenna-desk --port-dir" env QT_QPA_PLATFORM=xcb \
    "$root/build/orvenna-desk" --port-dir "$scratch/linux/ports" --script figures.scenario
measure wine "orvenna-desk.exe" wine "$out/stage/bin/orvenna-desk.exe" --script figures.scenario
