#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the console need, only when missing.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config clang-format
          qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libglu1-mesa-dev
          libgtest-dev googletest xvfb xauth fonts-dejavu-core fonts-wine
          qt6-qpa-plugins libgl1-mesa-dri fonts-liberation clang libclang-rt-14-dev)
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
