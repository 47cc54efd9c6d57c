#!/usr/bin/env bash
# A relative port folder (--port-dir or ORVENNA_PORT_DIR) names a folder below the one the
# installed console was started in, although the console then works in the user's data folder.
set -euo pipefail
build=$1
work=$(mktemp -d)
sim=
cleanup() {
    [ -z "$sim" ] || { kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir -p "$work/start" "$work/home"
cd "$work/start"
"$work/prefix/bin/orvenna-sim" --port-dir ports --base 1 >/dev/null &
sim=$!
for _ in $(seq 100); do [ -e ports/COM1 ] && break; sleep 0.05; done
printf 'click SBStatusBase\nshow SBStatusBase down\n' >connect.scenario
for how in option environment; do
    if [ "$how" = option ]; then
        arguments=(--port-dir ports) environment=()
    else
        arguments=() environment=(ORVENNA_PORT_DIR=ports)
    fi
    output=$(env HOME="$work/home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen "${environment[@]}" \
        "$work/prefix/bin/orvenna-desk" "${arguments[@]}" --script connect.scenario 2>&1)
    echo "$how: $output"
    grep -qx 'SBStatusBase.down=true' <<<"$output"
done
echo "relative port folder: ok"
