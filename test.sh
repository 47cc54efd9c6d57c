#!/usr/bin/env bash
# Installs what is missing, builds, checks formatting and runs every test (plain and sanitized).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --test

# Tests work in temporary folders: the tracked files must be as they were before the tests.
tracked_state() {
    git status --porcelain --untracked-files=no 2>/dev/null || true
    git diff --binary HEAD 2>/dev/null | sha1sum
}
tracked_before=$(tracked_state)
check_tracked_files() {
    if [ "$(tracked_state)" != "$tracked_before" ]; then
        echo "The tests changed tracked files of the source tree:" >&2
        git status --short --untracked-files=no >&2
        exit 1
    fi
}

echo "== format check"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || true)
if ((${#sources[@]})); then
    clang-format --dry-run --Werror "${sources[@]}"
fi

export QT_QPA_PLATFORM=offscreen
echo "== build (build/)"
# A build folder ./run.sh configured before GoogleTest was installed looks for it again.
if [ -f build/CMakeCache.txt ] && ! grep -q '^ORVENNA_TESTS_BUILT:INTERNAL=TRUE' \
    build/CMakeCache.txt; then
    cmake build >/dev/null
fi
scripts/build.sh build
echo "== tests"
(cd build && ctest --output-on-failure -j2 --timeout 300)
check_tracked_files

if [ "${ORVENNA_SKIP_SANITIZERS:-0}" != 1 ]; then
    echo "== fuzzing every reply parser and file reader for a few seconds (build-fuzz/)"
    bench/fuzz.sh 5
    echo "== build with AddressSanitizer + UBSan (build-asan/)"
    scripts/build.sh build-asan -DORVENNA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    echo "== tests under sanitizers"
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    (cd build-asan && ctest --output-on-failure -j2 --timeout 600)
    check_tracked_files
fi
