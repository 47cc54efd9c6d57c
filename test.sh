#!/usr/bin/env bash
# Installs what is missing, builds, checks formatting and runs every test (plain and sanitized).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh

echo "== format check"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || true)
if ((${#sources[@]})); then
    clang-format --dry-run --Werror "${sources[@]}"
fi

export QT_QPA_PLATFORM=offscreen
echo "== build (build/)"
scripts/build.sh build
echo "== tests"
(cd build && ctest --output-on-failure -j2 --timeout 300)

if [ "${ORVENNA_SKIP_SANITIZERS:-0}" != 1 ]; then
    echo "== fuzzing every reply parser and file reader for a few seconds (build-fuzz/)"
    bench/fuzz.sh 5
    echo "== build with AddressSanitizer + UBSan (build-asan/)"
    scripts/build.sh build-asan -DORVENNA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    echo "== tests under sanitizers"
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    (cd build-asan && ctest --output-on-failure -j2 --timeout 600)
fi
