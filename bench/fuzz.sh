#!/usr/bin/env bash
# bench/fuzz.sh [SECONDS]: builds the fuzz targets with clang (build-fuzz/) and runs each for
# SECONDS (default 60) on a scratch copy of its seed corpus (fuzz/corpus/NAME, kept unchanged).
# Prints one line per target; exits non-zero when a target crashed or a sanitizer reported.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if [ ! -f build-fuzz/build.ninja ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DORVENNA_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build-fuzz -j2 >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for fuzzer in build-fuzz/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    name=${fuzzer##*/fuzz_}
    seeds=fuzz/corpus/${name,,}
    mkdir -p "$scratch/$name"
    if "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -artifact_prefix="$scratch/$name-" "$scratch/$name" "$seeds" >"$scratch/$name.log" 2>&1; then
        runs=$(grep -oE '^#[0-9]+' "$scratch/$name.log" | tail -1 || true)
        echo "fuzz $name: ok, ${runs#\#} inputs in ${seconds} s"
    else
        echo "fuzz $name: FAILED"
        tail -40 "$scratch/$name.log"
        mkdir -p build-fuzz/artifacts
        cp "$scratch/$name"-* build-fuzz/artifacts/ 2>/dev/null || true
        failed=1
    fi
done
exit $failed
