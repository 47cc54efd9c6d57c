#!/usr/bin/env bash
# bench/poststall.sh [SECONDS]: the poll with the command post on, against a broker that has
# stopped answering (mosquitto stopped with SIGSTOP after the console connected: its socket
# stays open and nothing comes back), beside the same run without the command post. Prints,
# for each run, the ticks the simulated base station answered, the poll's mean and longest
# tick from the session record's telemetry file, the window's longest stall (--watch) and the
# console's CPU time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-40}
work=$(mktemp -d)
broker=""
trap '[ -n "$broker" ] && { kill -CONT "$broker"; kill "$broker"; wait "$broker"; } 2>/dev/null
      rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
user_line=""
[ "$(id -u)" -eq 0 ] && user_line="user root"
printf '%s\nallow_anonymous true\nlistener %s 127.0.0.1\n' "$user_line" "$port" >"$work/mosquitto.conf"

run() { # name [console options]
    local name=$1
    shift
    local folder="$work/$name"
    mkdir -p "$folder/work/Info" "$folder/config"
    cp -r "$root/ICO" "$root/Data" "$folder/work/"
    : >"$folder/work/Info/Info1.inf"
    "$root/build/orvenna-sim" --port-dir "$folder/ports" --base 1 >/dev/null &
    local sim=$!
    for _ in $(seq 50); do [ -e "$folder/ports/COM1" ] && break; sleep 0.1; done
    printf 'click SBStatusBase\nclick CheckBox5\nwait %s\n' "$((seconds * 1000))" >"$folder/run.scenario"
    (cd "$folder/work" && XDG_CONFIG_HOME="$folder/config" /usr/bin/time -f '%U %S' \
        -o "$folder/cpu" "$root/build/orvenna-desk" --port-dir "$folder/ports" \
        --script "$folder/run.scenario" --watch "$folder/watch" "$@" >/dev/null 2>&1)
    kill "$sim"
    wait "$sim" 2>/dev/null || true
    local csv
    csv=$(ls "$folder/work/Logs/"*-telemetry.csv)
    awk -F, -v name="$name" -v cpu="$(cat "$folder/cpu")" -v watch="$(tr '\n' ' ' <"$folder/watch")" '
        NR > 1 { n++; t = $NF + 0; sum += t; if (t > most) most = t }
        END { printf "%-22s ticks %3d  tick mean %6.1f ms  longest %6.1f ms  cpu (user sys) %s s\n", name, n, sum / n, most, cpu
              printf "%-22s %s\n", "", watch }' "$csv"
}

run without-command-post
mosquitto -c "$work/mosquitto.conf" >/dev/null 2>&1 &
broker=$!
sleep 1
# Stopped a few seconds into the run: the console has connected and is publishing.
( sleep 5; kill -STOP "$broker" ) &
run broker-stopped --command-post "127.0.0.1:$port"
