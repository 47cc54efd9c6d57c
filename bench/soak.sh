#!/usr/bin/env bash
# bench/soak.sh [MINUTES]: the console (scenario runner) against the simulator with random
# faults switched on and off (silence, late replies, one late reply, half lines, garbage,
# unplug and replug), all three devices connected and the automatic video frequency changes
# running, for MINUTES (default 30). Prints key=value figures: crashes (the console must end
# normally), exchanges over their time limits, the longest time the window did not process
# events, resident memory and open descriptors sampled every 10 s.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-30}
work=$(mktemp -d)
cleanup() {
    kill "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
seed=${ORVENNA_SOAK_SEED:-$((RANDOM + 1))}
"$root/build/orvenna-sim" --port-dir "$work/ports" --base 1 --subscriber 2 --demodulator 3 \
    --chaos 10000 --chaos-seed "$seed" >"$work/sim.log" &
sim=$!
for _ in $(seq 50); do [ -e "$work/ports/COM3" ] && break; sleep 0.1; done

mkdir -p "$work/folder"
cp -r "$root/ICO" "$root/Data" "$root/Info" "$work/folder/"
# Every device connected, the link on, automatic video frequency changes every 10 s; once a
# minute the three connection buttons are clicked again: a device the faults took away comes
# back, one still connected is disconnected and connected again in the next minute.
{
    printf 'answer yes\nanswer yes\nclick N7\nselect ComboBox1 0\nclick CheckBox4\n'
    for _ in $(seq "$minutes"); do
        printf 'click SBStatusBase\nclick SBRFOnBase\nclick TForm5.SBStatusSlave\n'
        printf 'click TForm5.SBStatusUnit3\nwait 55000\n'
    done
} >"$work/soak.scenario"

cd "$work/folder"
QT_QPA_PLATFORM=offscreen "$root/build/orvenna-desk" --port-dir "$work/ports" \
    --script "$work/soak.scenario" --watch "$work/watch.txt" >"$work/console.log" 2>&1 &
console=$!
samples="$work/samples"
while kill -0 "$console" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$console/status" 2>/dev/null || true)
    fds=$(ls "/proc/$console/fd" 2>/dev/null | wc -l || true)
    [ -n "$rss" ] && echo "$(date +%s) $rss $fds" >>"$samples"
    sleep 10
done
status=0
wait "$console" || status=$?

echo "soak_minutes=$minutes"
echo "soak_seed=$seed"
echo "fault_switches=$(grep -c '^chaos:' "$work/sim.log" || true)"
echo "crashes=$([ "$status" = 0 ] && echo 0 || echo 1)"
[ "$status" = 0 ] || { echo "console_exit=$status"; tail -20 "$work/console.log"; }
cat "$work/watch.txt" 2>/dev/null || echo "watch=missing"
if [ -s "$samples" ]; then
    # Growth after the first minute (start-up and the first connections done).
    awk 'NR == 1 {first = $2} NR == 7 {settled = $2; settled_fd = $3}
         {last = $2; last_fd = $3; if ($2 > max) max = $2; if (min_fd == "" || $3 < min_fd) min_fd = $3;
          if ($3 > max_fd) max_fd = $3}
         END {if (settled == "") {settled = first; settled_fd = last_fd}
              printf "rss_start_mib=%.1f\nrss_end_mib=%.1f\nrss_max_mib=%.1f\n", first/1024, last/1024, max/1024;
              printf "rss_growth_after_first_minute_mib=%.2f\n", (last - settled)/1024;
              printf "fds_min=%d\nfds_max=%d\n", min_fd, max_fd;
              printf "fds_after_first_minute=%d\nfds_end=%d\nsamples=%d\n", settled_fd, last_fd, NR}' "$samples"
fi
[ "$status" = 0 ]
