#!/usr/bin/env bash
# The Debian package: stripped and hardened programs with their manual pages, the copyright
# file, the changelog of this version and the README, a maintainer with an address, the icons
# of every size, a desktop entry and an AppStream description that validate without remarks,
# an empty journal among the defaults, and nothing lintian calls an error or a warning.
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
zcat "$doc/changelog.gz" | head -1 | grep -q "^orvenna-desk ($version) "
zcat "$doc/changelog.gz" | grep -q "^ -- $maintainer  "

grep -q '^# Orvenna_Desk' "$doc/README.md"
test -f "$doc/docs/main-window.png"

# The package as it is shipped is built with the hardening flags; a sanitized or debug build
# is not, and its package is not checked for them.
hardened=0
grep -q '^ORVENNA_HARDENED:INTERNAL=TRUE$' "$build/CMakeCache.txt" && hardened=1
programs=(orvenna-desk orvenna-sim)
# The command post's window, where the build has it.
[ -x "$build/orvenna-post" ] && programs+=(orvenna-post)
for program in "${programs[@]}"; do
    sections=$(readelf -S "$root/bin/$program")
    if grep -Eq '\.symtab|\.debug_info|\.comment' <<<"$sections"; then
        echo "$program is not stripped" >&2
        exit 1
    fi
    if ((hardened)); then
        # Relocations read-only and bound at start, a stack protector, fortified functions.
        # (Read whole first: grep -q would end the pipe early and fail it.)
        dynamic=$(readelf -d "$root/bin/$program")
        segments=$(readelf -lW "$root/bin/$program")
        symbols=$(readelf -sW --dyn-syms "$root/bin/$program")
        grep -q 'BIND_NOW\|FLAGS.*NOW' <<<"$dynamic"
        grep -q GNU_RELRO <<<"$segments"
        grep -q '__stack_chk_fail' <<<"$symbols"
        grep -Eq '__[a-z]+_chk@' <<<"$symbols"
    fi
    page="$root/share/man/man1/$program.1.gz"
    zcat "$page" | grep -q "^\.TH \"\?${program^^}"
    [ "$program" = orvenna-post ] || zcat "$page" | grep -q 'port\\-dir'
done
zcat "$root/share/man/man1/orvenna-desk.1.gz" | grep -q 'controls'

for size in 16 22 24 32 48 64 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/orvenna-desk.png"
    # The PNG header's width and height, big-endian, at bytes 16 and 20.
    read -r -a b < <(od -An -tu1 -j16 -N8 "$icon")
    width=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
    height=$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
    [ "$width $height" = "$size $size" ] || { echo "$icon is ${width}x$height" >&2; exit 1; }
done
grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/orvenna-desk.svg"
desktop="$root/share/applications/orvenna-desk.desktop"
grep -q '^Comment\[uk\]=' "$desktop"
grep -q '^Keywords=' "$desktop"
remarks=$(desktop-file-validate "$desktop" 2>&1)
test -z "$remarks" || { echo "$remarks" >&2; exit 1; }
metainfo=$(echo "$root"/share/metainfo/*.metainfo.xml)
grep -q '<launchable type="desktop-id">orvenna-desk.desktop</launchable>' "$metainfo"
# Infos and pedantic remarks are allowed; a warning or an error fails.
appstreamcli validate --no-net --explain "$metainfo"

defaults="$root/share/orvenna-desk/defaults"
test -f "$defaults/ICO/Led_Red1.bmp"
test -f "$defaults/Data/FreqList.txt"
test -f "$defaults/Info/Info1.inf" && test ! -s "$defaults/Info/Info1.inf"
# Lintian's errors and warnings fail; its remarks of lower levels are shown. Without the
# hardening flags lintian would only add remarks about them.
if ((hardened)); then
    lintian --allow-root --display-info --fail-on error,warning "$deb"
else
    echo "not built with the hardening flags: lintian is left to the hardened build"
fi
echo "Debian package: ok"
