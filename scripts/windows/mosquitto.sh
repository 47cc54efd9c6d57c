#!/usr/bin/env bash
# mosquitto.sh CACHE: builds libmosquitto (the MQTT client library alone, with TLS) for 64-bit
# Windows once, from Debian's own mosquitto source package with its CMake build, against the
# OpenSSL that openssl.sh built for Windows. The result lives in the cache folder, keyed by
# both versions, and is reused. Prints its prefix on its last line: libmosquitto.dll and the
# OpenSSL DLLs it needs in bin/, mosquitto.h in include/, the import library in lib/, both
# libraries' licences in licenses/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$1
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
ssl=$("$here/openssl.sh" "$cache" | tail -n 1)
version=2.0.11
prefix=$cache/mosquitto-$version-$(basename "$ssl")
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

src=$cache/src
srcdir=$src/mosquitto-$version
if [ ! -f "$srcdir/CMakeLists.txt" ]; then
    if ! apt-get source --print-uris mosquitto >/dev/null 2>&1; then
        "$here/enable-deb-src.sh"
        apt-get update -qq
    fi
    mkdir -p "$src"
    (cd "$src" && apt-get source -qq mosquitto >&2)
fi
if [ ! -f "$srcdir/CMakeLists.txt" ]; then
    echo "mosquitto.sh: no mosquitto $version source in $src" >&2
    exit 1
fi

# Only the C library: no broker, clients, plugins or manual pages. The console drives the
# library's loop from a thread of its own, so the library's own threads are not built (they
# would want a pthreads of their own on Windows). CMake's FindOpenSSL takes OpenSSL's import
# libraries by their MinGW names (LIB_EAY, SSL_EAY) on Windows.
build=$cache/mosquitto-build-$(basename "$prefix")
nice -n 19 cmake -S "$srcdir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DWITH_TLS=ON -DWITH_TLS_PSK=ON -DWITH_THREADING=OFF -DWITH_CJSON=OFF -DWITH_BROKER=OFF \
    -DWITH_APPS=OFF -DWITH_CLIENTS=OFF -DWITH_PLUGINS=OFF -DWITH_LIB_CPP=OFF \
    -DDOCUMENTATION=OFF -DOPENSSL_INCLUDE_DIR="$ssl/include" \
    -DOPENSSL_CRYPTO_LIBRARY="$ssl/lib/libcrypto.dll.a" \
    -DOPENSSL_SSL_LIBRARY="$ssl/lib/libssl.dll.a" \
    -DLIB_EAY="$ssl/lib/libcrypto.dll.a" -DSSL_EAY="$ssl/lib/libssl.dll.a" >&2
nice -n 19 cmake --build "$build" --parallel "${ORVENNA_JOBS:-2}" >&2
nice -n 19 cmake --install "$build" >&2
# Its install rule leaves the import library out on Windows.
mkdir -p "$prefix/lib"
cp "$build/lib/libmosquitto.dll.a" "$prefix/lib/"
cp "$ssl"/bin/libcrypto-*.dll "$ssl"/bin/libssl-*.dll "$prefix/bin/"
# The licences that travel with the DLLs.
mkdir -p "$prefix/licenses"
cp "$srcdir/LICENSE.txt" "$prefix/licenses/LICENSE-mosquitto.txt"
cp "$srcdir/epl-v20" "$prefix/licenses/epl-v20.txt"
cp "$srcdir/edl-v10" "$prefix/licenses/edl-v10.txt"
cp "$ssl/LICENSE-OpenSSL.txt" "$prefix/licenses/"
touch "$prefix/.complete"
echo "$prefix"
