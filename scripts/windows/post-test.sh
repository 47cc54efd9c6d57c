#!/usr/bin/env bash
# post-test.sh: the packaged Windows console (build-windows/stage) under Wine and Xvfb publishes
# to the command post's broker: a real mosquitto on this machine, private to the test (free
# loopback ports; its configuration, certificates and database in a temporary folder), with a
# plain listener open to anyone and a TLS listener that wants a user and password. Each run has
# the Linux simulator's base station as Wine's COM1 and a script that connects the base, polls
# for a while and closes the console:
#   1. --command-post 127.0.0.1:PORT (plain TCP);
#   2. the dialog's settings in the registry (TLS with the test's certificate authority, a user)
#      and the password in the Credential Manager, where the dialog keeps it.
# mosquitto_sub hears everything on the plain listener; a run fails unless the console said "1"
# and then "0" on its online topic, kept its state there (retained: the base connected on COM1,
# with the simulator's serial number as the topics' ID), and published one telemetry message for
# each state request the simulator answered (at least four). Run scripts/windows/build.sh first;
# openssl, mosquitto and mosquitto-clients are installed by scripts/deps.sh --test. ORVENNA_SIM
# names the simulator (default: build/orvenna-sim).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build-windows
console=$out/stage/bin/orvenna-desk.exe
keep_password=$out/serial/keep_post_password.exe
sim=${ORVENNA_SIM:-$root/build/orvenna-sim}
[ -x "$sim" ] || sim=$out/host/orvenna-sim
for program in "$console" "$keep_password" "$sim"; do
    [ -e "$program" ] || {
        echo "post-test.sh: no $program (run scripts/windows/build.sh and scenarios.sh)" >&2
        exit 1
    }
done
broker=$(PATH=$PATH:/usr/sbin:/sbin command -v mosquitto) || {
    echo "post-test.sh: mosquitto is not installed (scripts/deps.sh --test)" >&2
    exit 1
}
for tool in mosquitto_sub mosquitto_passwd openssl; do
    command -v "$tool" >/dev/null || {
        echo "post-test.sh: no $tool (scripts/deps.sh --test)" >&2
        exit 1
    }
done

. scripts/windows/wine.sh
use_prefix "$out/wineprefix"

scratch=$(mktemp -d)
pids=()
settings='HKCU\Software\orvenna-desk'
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -f "$WINEPREFIX"/dosdevices/com[0-9]*
    wine reg delete "$settings" /f >/dev/null 2>&1 || true
    end_session
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "post-test.sh: $*" >&2
    for file in console.out console.err broker.log; do
        [ -s "$scratch/$file" ] && { echo "-- $file"; tail -n 30 "$scratch/$file"; } >&2
    done
    exit 1
}

files=$scratch/broker
mkdir -p "$files"
echo "== the test's certificate authority, the broker's certificate and its password file"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj "/CN=orvenna test authority" -keyout "$files/ca.key" -out "$files/ca.pem" 2>/dev/null
echo "subjectAltName=IP:127.0.0.1" >"$files/names.ext"
openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 \
    -keyout "$files/broker.key" -out "$files/broker.csr" 2>/dev/null
openssl x509 -req -days 2 -in "$files/broker.csr" -CA "$files/ca.pem" -CAkey "$files/ca.key" \
    -CAcreateserial -extfile "$files/names.ext" -out "$files/broker.pem" 2>/dev/null
mosquitto_passwd -b -c "$files/passwords" post 's3cret-Word' >/dev/null

echo "== a private mosquitto"
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
port=$(free_port)
tls_port=$(free_port)
{
    # Started by root, mosquitto would work as the user "mosquitto", who may not enter the
    # temporary folder.
    [ "$(id -u)" = 0 ] && echo "user root"
    echo "per_listener_settings true"
    echo "persistence true"
    echo "persistence_location $files/"
    echo "log_dest stdout"
    echo "listener $port 127.0.0.1"
    echo "allow_anonymous true"
    echo "listener $tls_port 127.0.0.1"
    echo "allow_anonymous false"
    echo "password_file $files/passwords"
    echo "cafile $files/ca.pem"
    echo "certfile $files/broker.pem"
    echo "keyfile $files/broker.key"
} >"$files/mosquitto.conf"
"$broker" -c "$files/mosquitto.conf" >"$scratch/broker.log" 2>&1 &
pids+=($!)
for listener in "$port" "$tls_port"; do
    for _ in $(seq 100); do
        python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' \
            "$listener" 2>/dev/null && break
        sleep 0.1
    done
done
mosquitto_sub -h 127.0.0.1 -p "$port" -t 'orvenna/#' -v -q 1 >"$scratch/heard" 2>&1 &
pids+=($!)
sleep 0.5

start_display
keep_session
wine reg delete "$settings" /f >/dev/null 2>&1 || true

# What one run must have published: heard (its lines of mosquitto_sub), retained (what the
# broker keeps afterwards), requests (the simulator's record).
cat >"$scratch/check.py" <<'EOF'
import json, sys

def lines(path):
    with open(path, encoding="utf-8") as f:
        return [l.rstrip("\n") for l in f if l.strip()]

heard = [(l.split(" ", 1) + [""])[:2] for l in lines(sys.argv[1])]
retained = dict(l.split(" ", 1) for l in lines(sys.argv[2]) if " " in l)
ticks = sum(1 for l in lines(sys.argv[3]) if " COM1 GET_STATE" in l)

ids = {topic.split("/")[1] for topic, _ in heard if topic.endswith("/telemetry")}
if len(ids) != 1:
    sys.exit(f"  telemetry under {len(ids)} IDs: {sorted(ids)}")
root = "orvenna/" + ids.pop()
said = lambda leaf: [payload for topic, payload in heard if topic == root + "/" + leaf]

problems = []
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

# publish NAME [ARGUMENTS...]: one run of the console with a simulator of its own, then the
# check of what the broker heard meanwhile and keeps afterwards.
publish() {
    local name=$1
    shift
    local run=$scratch/$name
    mkdir -p "$run/work/Info"
    "$sim" --port-dir "$run/ports" --base 1 --record "$run/requests" >"$run/sim.out" 2>&1 &
    local simulator=$!
    pids+=("$simulator")
    for _ in $(seq 100); do
        [ -e "$run/ports/COM1" ] && break
        sleep 0.05
    done
    follow_ports "$run/ports" &
    local follower=$!
    pids+=("$follower")
    sleep 0.2
    cp -r ICO Data "$run/work/"
    : >"$run/work/Info/Info1.inf"
    printf 'click SBStatusBase\nwait 8000\n' >"$run/work/run.scenario"
    local from code=0
    from=$(wc -l <"$scratch/heard")
    (cd "$run/work" && timeout 300 wine "$console" --script run.scenario "$@" \
        >"$scratch/console.out" 2>"$scratch/console.err") || code=$?
    [ "$code" = 0 ] || fail "$name: the console failed (exit $code)"
    kill "$follower" "$simulator" 2>/dev/null || true
    rm -f "$WINEPREFIX"/dosdevices/com[0-9]*
    # What the broker keeps now, as a post that comes later finds it.
    mosquitto_sub -h 127.0.0.1 -p "$port" -t 'orvenna/#' -v --retained-only -W 2 \
        >"$run/retained" 2>/dev/null || true
    sleep 0.5
    tail -n +"$((from + 1))" "$scratch/heard" >"$run/heard"
    python3 "$scratch/check.py" "$run/heard" "$run/retained" "$run/requests" ||
        fail "$name: what the broker heard is not right"
}

echo "== 1. --command-post 127.0.0.1:$port"
publish plain --command-post "127.0.0.1:$port"

echo "== 2. TLS and a password, as the dialog keeps them"
post="$settings\\orvenna-desk\\post"
setting() { wine reg add "$post" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1; }
setting enabled true
setting host 127.0.0.1
setting port "$tls_port"
setting tls true
setting ca "$(winepath -w "$files/ca.pem" 2>/dev/null)"
setting user post
wine "$keep_password" post 's3cret-Word' ||
    fail "the password could not be kept in the Credential Manager"
# The TLS listener takes only TLS, and only the user with the password: the run publishes only
# when both went through.
publish tls
echo "== the Windows console published to the command post"
