#!/usr/bin/env bash
# qcustomplot.sh QT_PREFIX: builds QCustomPlot for Windows once, from Debian's own qcustomplot
# source package (with Debian's CMake build), cross-compiled against the Qt for Windows that
# qt.sh built (it needs that Qt's PrintSupport). The result lives beside that Qt in its cache
# folder, keyed by it, and is reused; prints its prefix on its last line: the DLL in bin/, the
# CMake package QCustomPlotQt6 in lib/cmake/QCustomPlotQt6.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
qt=$(cd "$1" && pwd)
version=2.1.0
cache=$(dirname "$qt")
# qt-6.4.2-mingw-<key>: the plot library is built anew for every other Qt.
prefix=$cache/qcustomplot-$version-$(basename "$qt" | sed 's/^qt-//')
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

src=$cache/src
srcdir=$src/qcustomplot-$version+dfsg1
if [ ! -f "$srcdir/CMakeLists.txt" ]; then
    if ! apt-get source --print-uris qcustomplot >/dev/null 2>&1; then
        "$here/enable-deb-src.sh"
        apt-get update -qq
    fi
    mkdir -p "$src"
    (cd "$src" && apt-get source -qq qcustomplot)
fi
if [ ! -f "$srcdir/CMakeLists.txt" ]; then
    echo "qcustomplot.sh: no qcustomplot $version source in $src" >&2
    exit 1
fi

build=$cache/qcustomplot-build-$(basename "$prefix")
nice -n 19 cmake -S "$srcdir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DUSE_QT_VERSION=6 -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" >&2
nice -n 19 cmake --build "$build" --parallel "${ORVENNA_JOBS:-2}" >&2
nice -n 19 cmake --install "$build" >&2
touch "$prefix/.complete"
echo "$prefix"
