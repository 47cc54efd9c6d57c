#!/usr/bin/env bash
# Lets apt fetch source packages from the archive it already uses (deb-src beside each deb).
set -euo pipefail
changed=0
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    if grep -q '^Types: deb$' "$f"; then
        sed -i 's/^Types: deb$/Types: deb deb-src/' "$f"
        changed=1
    fi
done
if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list &&
    ! grep -q '^deb-src ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >>/etc/apt/sources.list
    changed=1
fi
[ "$changed" = 1 ] && echo "apt: source packages enabled" >&2
exit 0
