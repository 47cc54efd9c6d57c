#!/usr/bin/env bash
# qt.sh [--configure-only]: builds Qt for Windows once, from Debian's own qt6-base source package,
# cross-compiled with MinGW-w64 against the host tools Debian ships for the same Qt version.
# The result lives in a cache folder outside the repository, keyed by the version and every
# option that changes it; a finished build is reused. Prints the Qt prefix on its last line.
#
# ORVENNA_CACHE   cache root (default /var/cache/orvenna-desk, or ~/.cache/orvenna-desk when
#                 that cannot be written)
# ORVENNA_JOBS    parallel jobs (default 2); the build runs at the lowest CPU priority.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

qt_version=6.4.2
host_cmake_dir=/usr/lib/$(gcc -dumpmachine)/cmake
jobs=${ORVENNA_JOBS:-2}

cache=${ORVENNA_CACHE:-/var/cache/orvenna-desk}
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
    cache=$HOME/.cache/orvenna-desk
    mkdir -p "$cache"
fi

# Only what the console uses: Core, Gui, Widgets, OpenGL, OpenGLWidgets, PrintSupport (the plot
# library links it) and Test (its tests),
# the Windows platform plugin and the bundled third-party code, nothing from the Linux system.
qt_options=(
    -release -shared -opengl desktop
    -nomake examples -nomake tests
    -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
    -qt-host-path /usr
    -no-pkg-config -no-icu -no-glib -no-dbus -no-zstd
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion
    -no-feature-sql -no-feature-network -no-feature-xml
    -no-feature-concurrent -no-feature-androiddeployqt -no-feature-vulkan -no-feature-direct2d
    # The tablet support needs the Wintab headers, which Debian's source package leaves out.
    -no-feature-tabletevent
    # Without Direct2D, Qt 6.4's Gui leaves out the DirectWrite font database that its Windows
    # platform plugin still refers to under DirectWrite 3 (an undefined symbol when the plugin
    # links); the plugin then keeps to the GDI font database.
    -no-feature-directwrite3
    # Qt 6.4's Gui builds its DirectWrite font engine only with Direct2D, yet PrintSupport's
    # Windows print engine refers to it whenever DirectWrite is on (an undefined symbol when
    # Qt6PrintSupport.dll links): without DirectWrite all text goes through GDI, as above.
    -no-feature-directwrite
)

# The key: the Debian source version, the options, the toolchain file and the compiler.
key=$( {
    echo "$qt_version"
    printf '%s\n' "${qt_options[@]}"
    cat "$here/mingw-w64.cmake"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
} | sha1sum | cut -c1-12)
prefix=$cache/qt-$qt_version-mingw-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# Debian's source package, patched as Debian builds it.
src=$cache/src
srcdir=$src/qt6-base-$qt_version+dfsg
if [ ! -f "$srcdir/configure" ]; then
    if ! apt-get source --print-uris qt6-base >/dev/null 2>&1 ||
        ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $qt_version"; then
        "$here/enable-deb-src.sh"
        apt-get update -qq
    fi
    mkdir -p "$src"
    (cd "$src" && apt-get source -qq "qt6-base=$qt_version+dfsg-*" 2>/dev/null ||
        cd "$src" && apt-get source -qq qt6-base)
fi
if [ ! -f "$srcdir/configure" ]; then
    echo "qt.sh: no qt6-base $qt_version source in $src" >&2
    exit 1
fi

# The toolchain file is copied beside the result: Qt's own toolchain file loads it from there.
build=$cache/qt-build-$key
mkdir -p "$build" "$prefix"
cp "$here/mingw-w64.cmake" "$prefix/mingw-w64.cmake"
# Qt refuses a build folder reached through a symbolic link: work in its real path.
cd "$(cd "$build" && pwd -P)"
if [ ! -f build.ninja ] || [ "${1:-}" = --configure-only ]; then
    nice -n 19 "$srcdir/configure" -prefix "$prefix" "${qt_options[@]}" -- \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" -G Ninja >&2
fi
[ "${1:-}" = --configure-only ] && exit 0
nice -n 19 cmake --build . --parallel "$jobs" >&2
nice -n 19 cmake --install . >&2
touch "$prefix/.complete"
echo "$prefix"
