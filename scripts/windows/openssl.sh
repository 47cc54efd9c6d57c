#!/usr/bin/env bash
# openssl.sh CACHE: builds OpenSSL's libraries for 64-bit Windows once, from Debian's own openssl
# source package, with OpenSSL's own mingw64 target and the MinGW-w64 cross-compiler (about ten
# minutes on two cores). libmosquitto speaks TLS through them (mosquitto.sh). The result lives
# in the cache folder and is reused: the first openssl-*-mingw folder there that was completed;
# remove it to build a newer source. Prints its prefix on its last line: the DLLs
# (libcrypto-3-x64.dll, libssl-3-x64.dll) in bin/, the headers and import libraries in
# include/ and lib/, its licence in LICENSE-OpenSSL.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$1
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
for done in "$cache"/openssl-*-mingw/.complete; do
    if [ -f "$done" ]; then
        dirname "$done"
        exit 0
    fi
done

# The source: the candidate's, or, when the archive no longer serves that one (a security
# update's source can be missing from a mirror), another version apt knows.
src=$cache/src
mkdir -p "$src"
srcdir=$(find "$src" -maxdepth 1 -type d -name 'openssl-3.*' | sort -V | tail -n 1)
if [ -z "$srcdir" ]; then
    if ! apt-get source --print-uris openssl >/dev/null 2>&1; then
        "$here/enable-deb-src.sh"
        apt-get update -qq
    fi
    fetched=0
    for version in "" $(apt-cache showsrc openssl | sed -n 's/^Version: //p'); do
        if (cd "$src" && apt-get source -qq "openssl${version:+=$version}" >&2); then
            fetched=1
            break
        fi
    done
    [ "$fetched" = 1 ] || {
        echo "openssl.sh: no openssl source package could be fetched" >&2
        exit 1
    }
    srcdir=$(find "$src" -maxdepth 1 -type d -name 'openssl-3.*' | sort -V | tail -n 1)
fi
if [ ! -f "$srcdir/Configure" ]; then
    echo "openssl.sh: no OpenSSL source in $src" >&2
    exit 1
fi
version=${srcdir##*/openssl-}

prefix=$cache/openssl-$version-mingw
build=$cache/openssl-build-$version-mingw
rm -rf "$build"
mkdir -p "$build"
# The libraries only (build_libs: no command-line program, engines or modules), no tests; the
# default provider is built into libcrypto.
(cd "$build" &&
    nice -n 19 perl "$srcdir/Configure" mingw64 --cross-compile-prefix=x86_64-w64-mingw32- \
        --prefix="$prefix" --libdir=lib shared no-tests >&2 &&
    nice -n 19 make -j"${ORVENNA_JOBS:-2}" build_libs >&2 &&
    nice -n 19 make install_dev >&2)
cp "$srcdir/LICENSE.txt" "$prefix/LICENSE-OpenSSL.txt"
touch "$prefix/.complete"
echo "$prefix"
