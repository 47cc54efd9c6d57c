#!/usr/bin/env bash
# Runs the Windows build's tests under Wine (64-bit) in a prefix of its own in build-windows/:
# the serial back-end against an echoing peer on a pseudo-terminal that the prefix maps to COM5
# (its dosdevices/com5 link), and the Credential Manager that keeps the command post's password;
# then, when build.sh made the installer, the installer with an empty profile (install-test.sh),
# the scenario files with the Windows console (scenarios.sh) and the console publishing to a
# Linux mosquitto (post-test.sh).
# Run scripts/windows/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$PWD/build-windows
. scripts/windows/wine.sh
use_prefix "$out/wineprefix"

scratch=$(mktemp -d)
peer=
cleanup() {
    [ -n "$peer" ] && kill "$peer" 2>/dev/null || true
    rm -f "$WINEPREFIX/dosdevices/com5"
    end_session
    rm -rf "$scratch"
}
trap cleanup EXIT
# A session of its own, quiet: the Wine server would otherwise write to this script's output
# (it lists its objects when the vanishing device hangs up).
keep_session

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
echo "== the command post's password in the Credential Manager under Wine"
wine "$out/serial/test_credentials_win32.exe"
cleanup
trap - EXIT

# The console itself: only when build.sh built it (not with ORVENNA_SERIAL_ONLY=1).
if [ -f "$out/orvenna-desk-setup.exe" ]; then
    echo "== the installer with an empty profile"
    scripts/windows/install-test.sh
    echo "== the scenario files with the Windows console"
    scripts/windows/scenarios.sh
    # Only when the console was built with the command post.
    if [ -f "$out/stage/bin/libmosquitto.dll" ]; then
        echo "== the Windows console publishing to a Linux mosquitto"
        scripts/windows/post-test.sh
    fi
fi
