#!/usr/bin/env bash
# Runs the Windows build's tests under Wine (64-bit) in a prefix of its own in build-windows/:
# the serial back-end against an echoing peer on a pseudo-terminal that the prefix maps to COM5
# (its dosdevices/com5 link); then, when build.sh made the installer, the installer with an empty
# profile (install-test.sh) and the scenario files with the Windows console (scenarios.sh).
# Run scripts/windows/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$PWD/build-windows
. scripts/windows/wine.sh
use_prefix "$out/wineprefix"

scratch=$(mktemp -d)
peer=
cleanup() {
    [ -n "$peer" ] && kill "$peer" 2>/dev/null
    rm -f "$WINEPREFIX/dosdevices/com5"
    rm -rf "$scratch"
}
trap cleanup EXIT

echo "== serial back-end under Wine (COM5 = a pseudo-terminal)"
mkfifo "$scratch/hold"
python3 tests/windows/pty_echo.py "$WINEPREFIX/dosdevices/com5" <"$scratch/hold" >"$scratch/peer" &
peer=$!
exec 3>"$scratch/hold" # keeps the peer's standard input open until the end
for _ in $(seq 50); do
    grep -q ready "$scratch/peer" 2>/dev/null && break
    sleep 0.1
done
ORVENNA_ECHO_COM=5 wine "$out/serial/test_serial_win32.exe"
exec 3>&-
cleanup
trap - EXIT

# The console itself: only when build.sh built it (not with ORVENNA_SERIAL_ONLY=1).
if [ -f "$out/orvenna-desk-setup.exe" ]; then
    echo "== the installer with an empty profile"
    scripts/windows/install-test.sh
    echo "== the scenario files with the Windows console"
    scripts/windows/scenarios.sh
fi
