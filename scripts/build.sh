#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configure once, then build incrementally with two jobs.
set -euo pipefail
dir=$1; shift
launcher=()
if command -v ccache >/dev/null; then
    # Worktrees of one repository share the compiler cache.
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@"
fi
cmake --build "$dir" -j2
