#!/usr/bin/env bash
# Cross-builds the console for 64-bit Windows into build-windows/: installs the MinGW-w64, Wine
# and NSIS packages when missing, builds Qt for Windows once into its cache (qt.sh; hours on two
# cores the first time), the plot library against it (qcustomplot.sh, minutes) and the command
# post's MQTT library with OpenSSL beside it (mosquitto.sh, openssl.sh; about ten minutes), then
# the serial back-end's and the credential store's tests and the console with its installer.
# ORVENNA_SERIAL_ONLY=1 builds only what needs no Qt (the serial back-end's test).
# Every compile runs at the lowest CPU priority.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=$root/build-windows

packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev wine64 nsis googletest dpkg-dev python3 cmake ninja-build
    fonts-dejavu-core perl make)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "== installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

toolchain=$root/scripts/windows/mingw-w64.cmake
echo "== serial back-end test (build-windows/serial)"
if [ ! -f "$out/serial/build.ninja" ]; then
    nice -n 19 cmake -S tests/windows -B "$out/serial" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
fi
nice -n 19 cmake --build "$out/serial" -j2
[ "${ORVENNA_SERIAL_ONLY:-0}" = 1 ] && exit 0

echo "== Qt for Windows (cached; the first build takes hours)"
qt=$(scripts/windows/qt.sh | tail -n 1)
echo "Qt: $qt"

echo "== QCustomPlot for Windows (cached)"
qcp=$(scripts/windows/qcustomplot.sh "$qt" | tail -n 1)
echo "QCustomPlot: $qcp"

echo "== libmosquitto and OpenSSL for Windows (cached)"
mosquitto=$(scripts/windows/mosquitto.sh "$(dirname "$qt")" | tail -n 1)
echo "libmosquitto: $mosquitto"

echo "== console (build-windows/console)"
# Configured at every run: a console folder configured before the plot library was built
# finds it now.
nice -n 19 cmake -S . -B "$out/console" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQCustomPlotQt6_DIR="$qcp/lib/cmake/QCustomPlotQt6" \
    -DORVENNA_MOSQUITTO_PREFIX="$mosquitto" -DORVENNA_COMMAND_POST=ON >/dev/null
nice -n 19 cmake --build "$out/console" -j2

echo "== installer"
scripts/windows/package.sh "$qt" "$out/console" "$out" "$qcp" "$mosquitto"
