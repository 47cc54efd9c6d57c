#!/usr/bin/env bash
# The Debian package: stripped programs, the copyright file and the changelog of this version,
# a maintainer with an address, both icons, a desktop entry that validates without remarks and
# an empty journal among the defaults.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(echo "$work"/orvenna-desk_*.deb)
test -f "$deb"
version=$(dpkg-deb -f "$deb" Version)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
echo "package $version, maintainer $maintainer"
grep -Eq '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' <<<"$maintainer"
! grep -q 'localhost' <<<"$maintainer"

dpkg-deb -x "$deb" "$work/root"
root="$work/root/usr"
doc="$root/share/doc/orvenna-desk"
grep -q '^License: GPL-3.0+' "$doc/copyright"
grep -q "^Upstream-Contact: $maintainer\$" "$doc/copyright"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -q "^orvenna-desk ($version) "
zcat "$doc/changelog.Debian.gz" | grep -q "^ -- $maintainer  "

for program in orvenna-desk orvenna-sim; do
    if readelf -S "$root/bin/$program" | grep -Eq '\.symtab|\.debug_info'; then
        echo "$program is not stripped" >&2
        exit 1
    fi
done

test -f "$root/share/icons/hicolor/64x64/apps/orvenna-desk.png"
grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/orvenna-desk.svg"
desktop="$root/share/applications/orvenna-desk.desktop"
grep -q '^Comment\[uk\]=' "$desktop"
remarks=$(desktop-file-validate "$desktop" 2>&1)
test -z "$remarks" || { echo "$remarks" >&2; exit 1; }

defaults="$root/share/orvenna-desk/defaults"
test -f "$defaults/ICO/Led_Red1.bmp"
test -f "$defaults/Data/FreqList.txt"
test -f "$defaults/Info/Info1.inf" && test ! -s "$defaults/Info/Info1.inf"
echo "Debian package: ok"
