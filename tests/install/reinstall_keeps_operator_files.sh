#!/usr/bin/env bash
# Installing again never overwrites the operator's files. The prefix is the user's ~/.local, so
# the installation's share folder is the data folder the console works in: the console fills
# its working folder, writes a journal line, the operator edits the frequency list, and after a
# second installation both are still there and the console still reads the edited list.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
prefix="$home/.local"
data="$prefix/share/orvenna-desk"
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
run_console() {
    printf '%s\n' "$@" >check.scenario
    HOME="$home" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen \
        "$prefix/bin/orvenna-desk" --port-dir "$work/noports" --script check.scenario 2>&1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
# Opening the extended parameters window records "open menu" in the journal.
run_console 'answer yes' 'answer yes' 'click N7' 'show TForm5 visible' >/dev/null
grep -q $'\topen menu\r$' "$data/Info/Info1.inf"
journal=$(cat "$data/Info/Info1.inf")
printf '1234.5\r\n' >"$data/Data/FreqList.txt"

cmake --install "$build" --prefix "$prefix" >/dev/null
test "$(cat "$data/Info/Info1.inf")" = "$journal"
test "$(cat "$data/Data/FreqList.txt")" = $'1234.5\r'
output=$(run_console 'show TForm7.StringGrid2 cells')
echo "$output"
grep -q '1234.5' <<<"$output"
echo "a second installation kept the journal and the edited list: ok"
