#!/usr/bin/env bash
# install-test.sh: the Windows installer under Wine with an empty profile (a Wine prefix of its
# own, made afresh): installs per user without questions, starts the installed console (which
# makes the operator's data folder from the installed defaults), checks that a second console
# on that folder gives way to the first and that a killed console's lock is taken over,
# installs again over an edited journal and list, and uninstalls; the operator's files survive
# both. Fails at the first step that does not hold. Run scripts/windows/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$PWD/build-windows
installer=$out/orvenna-desk-setup.exe
[ -f "$installer" ] || {
    echo "install-test.sh: no $installer (run scripts/windows/build.sh)" >&2
    exit 1
}
. scripts/windows/wine.sh
scratch=$(mktemp -d)
cleanup() {
    end_session
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "install-test.sh: $*" >&2
    exit 1
}

rm -rf "$out/wineprefix-install"
use_prefix "$out/wineprefix-install"
start_display

user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
home=$WINEPREFIX/drive_c/users/$user
program=$home/AppData/Local/Programs/Orvenna_Desk/bin/orvenna-desk.exe
data=$home/AppData/Roaming/orvenna-desk

install() {
    wine "$installer" /S >/dev/null 2>&1 || fail "the installer failed"
    wineserver -w >/dev/null 2>&1
    [ -f "$program" ] || fail "no $program after installing"
}

# start: runs the installed console from an empty folder with a script that checks its window.
start() {
    mkdir -p "$scratch/elsewhere"
    cat >"$scratch/elsewhere/start.scenario" <<'EOF'
show StatusBar1.0 text
expect StatusBar1.0.text=Базова станція не підключена
EOF
    (cd "$scratch/elsewhere" && timeout 120 wine "$program" --script start.scenario \
        >"$scratch/out" 2>"$scratch/err") || {
        cat "$scratch/out" "$scratch/err" >&2
        fail "the installed console did not start and pass its script"
    }
}

echo "== installing"
install
echo "== first start"
start
for file in ICO/Led_Red1.bmp Info/Info1.inf; do
    [ -f "$data/$file" ] || fail "the data folder lacks $file"
done
list=FreqList.txt
[ -f "$data/Data/$list" ] || fail "the data folder lacks Data/$list"

echo "== one console per working folder"
# A console started without a script holds the data folder while it runs; a second one on the
# same folder says so and ends with 4, changing nothing.
(cd "$scratch/elsewhere" && exec wine "$program") >/dev/null 2>&1 &
holder=$!
lock=$data/orvenna-desk.lock
for _ in $(seq 300); do
    [ -f "$lock" ] && break
    sleep 0.2
done
[ -f "$lock" ] || fail "the first console left no $lock"
code=0
(cd "$scratch/elsewhere" && timeout 120 wine "$program" --script start.scenario \
    >"$scratch/out" 2>"$scratch/err") || code=$?
[ "$code" = 4 ] || fail "a second console on the held folder ended with $code, not 4"
grep -q 'вже зайнята іншим пультом' "$scratch/err" || fail "the second console did not say why"
# The holder killed leaves its lock behind: the next console takes the folder over.
kill -KILL "$holder"
wait "$holder" 2>/dev/null || true
sleep 1
[ -f "$lock" ] || fail "the killed console's lock is gone: nothing left to take over"
start

echo "== installing again over the operator's files"
echo "an action of the operator's" >>"$data/Info/Info1.inf"
printf '1700\r\n' >>"$data/Data/$list"
cp "$data/Info/Info1.inf" "$scratch/journal"
cp "$data/Data/$list" "$scratch/list"
install
start
cmp -s "$data/Info/Info1.inf" "$scratch/journal" || fail "the journal changed"
cmp -s "$data/Data/$list" "$scratch/list" || fail "the list $list changed"

echo "== uninstalling"
wine "$(dirname "$(dirname "$program")")/uninstall.exe" /S >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1
for _ in $(seq 50); do # the uninstaller finishes from a copy of itself
    [ -e "$program" ] || break
    sleep 0.2
done
[ -e "$program" ] && fail "the program is still there after uninstalling"
cmp -s "$data/Info/Info1.inf" "$scratch/journal" || fail "uninstalling touched the journal"
echo "== the installer installs, starts, keeps the operator's files and uninstalls"
