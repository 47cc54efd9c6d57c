#!/usr/bin/env bash
# Installs what is missing, builds, starts the device simulator and the console wired to it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build
exec build/orvenna-desk "$@"
