#!/usr/bin/env bash
# bench/killtest.sh [ROUNDS]: kills the console with SIGKILL (default 20 times) while it
# rewrites its files over and over, and checks that afterwards every file holds a whole
# version (the old content or one that was written), never a part, and that a temporary file
# a kill left beside one is gone after the next start.
#   lists:   the frequency table editor generates with dF 10 and 20 in turn
#            (Data/FreqList.txt and Data/FreqTabuList.txt);
#   journal: the extended parameters window applies the SKP value again and again
#            (Info/Info1.inf, which only grows by whole entries).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-20}
work=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true; rm -rf "$work"' EXIT
"$root/build/orvenna-sim" --port-dir "$work/ports" --base 1 --subscriber 2 --demodulator 3 &
sim=$!
for _ in $(seq 50); do [ -e "$work/ports/COM3" ] && break; sleep 0.1; done
export QT_QPA_PLATFORM=offscreen

fresh_folder() {
    rm -rf "$work/folder"
    mkdir -p "$work/folder"
    cp -r "$root/ICO" "$root/Data" "$root/Info" "$work/folder/"
}
console() { # script
    (cd "$work/folder" && exec "$root/build/orvenna-desk" --port-dir "$work/ports" \
        --script "$1" >/dev/null 2>&1)
}
generate() { # dF
    printf 'click SpeedButton3\ntext TForm7.LabeledEdit3 %s\nclick TForm7.SpeedButton1\n' "$1"
}

# The versions a whole write can leave: the shipped lists and the two generated ones.
generate 10 >"$work/gen10.scenario"
generate 20 >"$work/gen20.scenario"
fresh_folder
declare -A lists=([shipped]=$(sha1sum <"$work/folder/Data/FreqList.txt"))
console "$work/gen10.scenario"
lists[dF10]=$(sha1sum <"$work/folder/Data/FreqList.txt")
console "$work/gen20.scenario"
lists[dF20]=$(sha1sum <"$work/folder/Data/FreqList.txt")
tabu=$(sha1sum <"$work/folder/Data/FreqTabuList.txt")

{
    echo "click SpeedButton3"
    for _ in $(seq 200); do
        printf 'text TForm7.LabeledEdit3 10\nclick TForm7.SpeedButton1\n'
        printf 'text TForm7.LabeledEdit3 20\nclick TForm7.SpeedButton1\n'
    done
} >"$work/lists.scenario"
{
    printf 'click SBStatusBase\nanswer yes\nanswer yes\nclick N7\n'
    for _ in $(seq 400); do printf 'text TForm5.LabEdSKP 55\nclick TForm5.SpeedButton1\n'; done
} >"$work/journal.scenario"

# Temporaries of interrupted rewrites beside the three files.
leftovers() {
    find "$work/folder/Data" "$work/folder/Info" -maxdepth 1 -regextype posix-basic -type f \
        \( -regex '.*/FreqList\.txt\.[A-Za-z]\{6\}' -o -regex '.*/FreqTabuList\.txt\.[A-Za-z]\{6\}' \
        -o -regex '.*/Info1\.inf\.[A-Za-z]\{6\}' \) | wc -l
}

bad=0
leftover_kills=0
for kind in lists journal; do
    for round in $(seq "$rounds"); do
        fresh_folder
        # The subshell becomes the console itself, so the kill reaches it.
        (cd "$work/folder" && exec "$root/build/orvenna-desk" --port-dir "$work/ports" \
            --script "$work/$kind.scenario" >/dev/null 2>&1) &
        pid=$!
        # The journal's window opens after the base connection (about 3 s).
        if [ "$kind" = lists ]; then base=0; else base=4; fi
        sleep "$((base + RANDOM % 2)).$((RANDOM % 10))$((RANDOM % 10))"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        version=""
        if [ "$kind" = lists ]; then
            sum=$(sha1sum <"$work/folder/Data/FreqList.txt")
            whole=0
            for k in "${!lists[@]}"; do [ "$sum" = "${lists[$k]}" ] && whole=1 && version=$k; done
            [ "$(sha1sum <"$work/folder/Data/FreqTabuList.txt")" = "$tabu" ] || whole=0
        else
            # Every entry ends with CR LF and starts with a date line; the file is whole when it
            # is empty or ends with a complete line.
            file="$work/folder/Info/Info1.inf"
            version="$(stat -c %s "$file") bytes"
            whole=1
            if [ -s "$file" ] && [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n')" != "0d0a" ]; then
                whole=0
            fi
        fi
        # A kill between writing a new version and renaming it over the file leaves the new
        # version beside it (NAME.XXXXXX); the next start removes it.
        left=$(leftovers)
        if [ "$left" != 0 ]; then
            leftover_kills=$((leftover_kills + 1))
            : >"$work/empty.scenario"
            console "$work/empty.scenario"
            [ "$(leftovers)" = 0 ] || { echo "kill $kind round $round: TEMPORARIES KEPT"; bad=$((bad + 1)); }
        fi
        if [ "$whole" = 1 ]; then
            echo "kill $kind round $round: whole ($version), temporaries left: $left"
        else
            echo "kill $kind round $round: PARTIAL FILE"
            bad=$((bad + 1))
        fi
    done
done
echo "killtest: $bad faults in $((rounds * 2)) kills; $leftover_kills left temporaries, removed at the next start"
[ "$bad" = 0 ]
