#!/usr/bin/env bash
# The installed console starts outside the source tree: `cmake --install` into a temporary
# prefix, then the console runs a scenario from an empty folder with an empty home and must
# find its pictures (copied into the user's folder) and show them.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
test -x "$work/prefix/bin/orvenna-desk"
test -f "$work/prefix/share/applications/orvenna-desk.desktop"
test -f "$work/prefix/share/icons/hicolor/64x64/apps/orvenna-desk.png"
mkdir -p "$work/elsewhere" "$work/home"
printf 'show SBStatusBase picture\nshow TForm1 visible\n' >"$work/elsewhere/check.scenario"
cd "$work/elsewhere"
output=$(HOME="$work/home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen \
    "$work/prefix/bin/orvenna-desk" --port-dir "$work/noports" --script check.scenario 2>&1)
echo "$output"
grep -qx 'SBStatusBase.picture=LedRed' <<<"$output"
! grep -q '^error:' <<<"$output"
test -f "$work/home/.local/share/orvenna-desk/ICO/Led_Red1.bmp"
test -f "$work/prefix/share/orvenna-desk/defaults/ICO/Led_Red1.bmp"
echo "installed console: ok"
