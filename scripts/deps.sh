#!/usr/bin/env bash
# deps.sh [--test]: installs the Debian packages that are missing, only those.
# Without an option: what building and running the console and the simulator need (./run.sh),
# with help2man for their manual pages, dpkg-dev for the hardening flags, and the MQTT client
# library and the credential store's library of the command post's publisher.
# --test: also the test and fuzzing tools (./test.sh): GoogleTest, clang-format, clang with
# libFuzzer and the sanitizers' run-time, a virtual X server for the OpenGL pixel tests, and the
# Debian package's checkers (lintian, the desktop entry's validator, appstreamcli), and an MQTT
# broker with its command-line clients for the command post's tests.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
          libqcustomplot-dev libqcustomplot2.1-qt6
          libqt6opengl6-dev libgl-dev libglu1-mesa-dev
          qt6-qpa-plugins libgl1-mesa-dri fonts-dejavu-core fonts-wine fonts-liberation
          help2man dpkg-dev libmosquitto-dev qtkeychain-qt6-dev)
if [ "${1:-}" = --test ]; then
    PACKAGES+=(libgtest-dev googletest clang-format clang libclang-rt-14-dev xvfb xauth
               desktop-file-utils lintian appstream mosquitto mosquitto-clients openssl)
fi
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
