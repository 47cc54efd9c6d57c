#!/usr/bin/env bash
# package.sh QT_PREFIX CONSOLE_BUILD OUT: stages the console with the Qt and MinGW run-time
# DLLs it needs, the Windows platform plugin and the defaults (ICO, Data, Info), then makes
# OUT/orvenna-desk-setup.exe with NSIS.
set -euo pipefail
cd "$(dirname "$0")/../.."
qt=$1 build=$2 out=$3
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage/bin/platforms" "$stage/bin/styles" "$stage/share/orvenna-desk/defaults"

cp "$build/orvenna-desk.exe" "$stage/bin/"
x86_64-w64-mingw32-strip "$stage/bin/orvenna-desk.exe"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6OpenGL Qt6OpenGLWidgets; do
    cp "$qt/bin/$dll.dll" "$stage/bin/"
done
cp "$qt/plugins/platforms/qwindows.dll" "$stage/bin/platforms/"
[ -f "$qt/plugins/styles/qwindowsvistastyle.dll" ] &&
    cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/bin/styles/"
# The MinGW run-time of the POSIX thread model.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    cp "$gcc_dir/$dll" "$stage/bin/"
done
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/bin/"
printf '[Paths]\nPrefix=.\nPlugins=.\n' >"$stage/bin/qt.conf"

defaults=$stage/share/orvenna-desk/defaults
mkdir -p "$defaults/ICO"
cp ICO/Led_Red1.bmp ICO/Led_Green1.bmp ICO/Led_Gray1.bmp ICO/Led_Blue1.bmp ICO/Led_Yellow1.bmp \
    "$defaults/ICO/"
for folder in Data Info; do
    [ -d "$folder" ] && cp -r "$folder" "$defaults/"
done

# From the output folder, with the staged tree named relatively: NSIS would take an absolute
# POSIX path, which starts with "/", for one of its own switches.
nsi=$PWD/packaging/windows/orvenna-desk.nsi
(cd "$out" && makensis -NOCD -V2 -DSTAGE=stage -DOUTFILE=orvenna-desk-setup.exe "$nsi")
echo "installer: $out/orvenna-desk-setup.exe"
