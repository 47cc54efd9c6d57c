#!/usr/bin/env bash
# post-test.sh: the packaged Windows console (build-windows/stage) under Wine and Xvfb publishes
# to the command post's broker: a real mosquitto on this machine, private to the test (a free
# loopback port; its configuration and database in a temporary folder). The Linux simulator's
# base station is Wine's COM1; the console runs with --command-post 127.0.0.1:PORT on a script
# that connects the base, polls for a while and closes. mosquitto_sub hears everything; the test
# fails unless the console said "1" and then "0" on its online topic, kept its state there
# (retained: the base connected on COM1, with the simulator's serial number as the topics' ID),
# and published one telemetry message for each state request the simulator answered (at least
# four). Run scripts/windows/build.sh first; mosquitto and mosquitto-clients are installed by
# scripts/deps.sh --test. ORVENNA_SIM names the simulator (default: build/orvenna-sim).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build-windows
console=$out/stage/bin/orvenna-desk.exe
sim=${ORVENNA_SIM:-$root/build/orvenna-sim}
[ -x "$sim" ] || sim=$out/host/orvenna-sim
for program in "$console" "$sim"; do
    [ -e "$program" ] || {
        echo "post-test.sh: no $program (run scripts/windows/build.sh and scenarios.sh)" >&2
        exit 1
    }
done
broker=$(PATH=$PATH:/usr/sbin:/sbin command -v mosquitto) ||
    { echo "post-test.sh: mosquitto is not installed (scripts/deps.sh --test)" >&2; exit 1; }
command -v mosquitto_sub >/dev/null ||
    { echo "post-test.sh: mosquitto_sub is not installed (scripts/deps.sh --test)" >&2; exit 1; }

. scripts/windows/wine.sh
use_prefix "$out/wineprefix"

scratch=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -f "$WINEPREFIX"/dosdevices/com[0-9]*
    end_session
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "post-test.sh: $*" >&2
    for file in console.out console.err broker.log heard; do
        [ -s "$scratch/$file" ] && { echo "-- $file"; tail -n 30 "$scratch/$file"; } >&2
    done
    exit 1
}

echo "== a private mosquitto"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$scratch/broker"
{
    # Started by root, mosquitto would work as the user "mosquitto", who may not enter the
    # temporary folder.
    [ "$(id -u)" = 0 ] && echo "user root"
    echo "allow_anonymous true"
    echo "persistence true"
    echo "persistence_location $scratch/broker/"
    echo "log_dest stdout"
    echo "listener $port 127.0.0.1"
} >"$scratch/broker/mosquitto.conf"
"$broker" -c "$scratch/broker/mosquitto.conf" >"$scratch/broker.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' \
        "$port" 2>/dev/null && break
    sleep 0.1
done
mosquitto_sub -h 127.0.0.1 -p "$port" -t 'orvenna/#' -v -q 1 >"$scratch/heard" 2>&1 &
pids+=($!)
sleep 0.5

echo "== the simulator's base station as COM1"
"$sim" --port-dir "$scratch/ports" --base 1 --record "$scratch/requests" >"$scratch/sim.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -e "$scratch/ports/COM1" ] && break
    sleep 0.05
done
start_display
keep_session
follow_ports "$scratch/ports" &
pids+=($!)
sleep 0.2

echo "== the Windows console with --command-post 127.0.0.1:$port"
mkdir -p "$scratch/work/Info"
cp -r ICO Data "$scratch/work/"
: >"$scratch/work/Info/Info1.inf"
printf 'click SBStatusBase\nwait 8000\n' >"$scratch/work/run.scenario"
wine reg delete 'HKCU\Software\orvenna-desk' /f >/dev/null 2>&1 || true
(cd "$scratch/work" && timeout 300 wine "$console" --script run.scenario \
    --command-post "127.0.0.1:$port" >"$scratch/console.out" 2>"$scratch/console.err") ||
    fail "the console failed (exit $?)"
# What the broker keeps now, as a post that comes later finds it.
mosquitto_sub -h 127.0.0.1 -p "$port" -t 'orvenna/#' -v --retained-only -W 2 \
    >"$scratch/retained" 2>/dev/null || true
sleep 0.5

python3 - "$scratch/heard" "$scratch/retained" "$scratch/requests" <<'EOF' || fail "what the broker heard is not right"
import json, sys

def lines(path):
    with open(path, encoding="utf-8") as f:
        return [l.rstrip("\n") for l in f if l.strip()]

heard = [l.split(" ", 1) + [""] * (" " not in l) for l in lines(sys.argv[1])]
retained = dict(l.split(" ", 1) for l in lines(sys.argv[2]) if " " in l)
ticks = sum(1 for l in lines(sys.argv[3]) if " COM1 GET_STATE" in l)
problems = []

ids = {topic.split("/")[1] for topic, _ in heard if topic.endswith("/telemetry")}
if len(ids) != 1:
    sys.exit(f"telemetry under {len(ids)} IDs: {sorted(ids)}")
root = "orvenna/" + ids.pop()
said = lambda leaf: [payload for topic, payload in heard if topic == root + "/" + leaf]

if said("online") != ["1", "0"]:
    problems.append(f"online said {said('online')}, not ['1', '0']")
if retained.get(root + "/online") != "0":
    problems.append(f"retained online is {retained.get(root + '/online')!r}, not '0'")
state = json.loads(retained.get(root + "/state", "{}"))
base = state.get("base", {})
if not (base.get("connected") and base.get("port") == "COM1"
        and root.endswith("/" + base.get("serial", "?"))):
    problems.append(f"retained state: {state}")
telemetry = said("telemetry")
if ticks < 4 or len(telemetry) != ticks:
    problems.append(f"{len(telemetry)} telemetry messages for {ticks} state requests")
elif "voltage_base_v" not in json.loads(telemetry[-1]):
    problems.append(f"telemetry without the base's voltage: {telemetry[-1]}")
# Nothing kept outside the base's ID (the console's name was the ID only until it was read).
strays = [t for t in retained if not t.startswith(root + "/")]
if strays:
    problems.append(f"retained elsewhere: {strays}")
for p in problems:
    print("  " + p, file=sys.stderr)
if problems:
    sys.exit(1)
print(f"  {root}: online 1 then 0, state retained, {len(telemetry)} telemetry messages "
      f"for {ticks} ticks")
EOF
echo "== the Windows console published to the command post"
