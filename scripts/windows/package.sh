#!/usr/bin/env bash
# package.sh QT_PREFIX CONSOLE_BUILD OUT [QCUSTOMPLOT_PREFIX [MOSQUITTO_PREFIX]]: stages the
# console with the Qt and MinGW run-time DLLs it needs (the plot library and Qt PrintSupport,
# libmosquitto and OpenSSL when the console links them), the Windows platform plugin, the
# fallback font and the defaults (ICO, Data, Info), then makes OUT/orvenna-desk-setup.exe with
# NSIS.
set -euo pipefail
cd "$(dirname "$0")/../.."
qt=$1 build=$2 out=$3 qcp=${4:-} mosquitto=${5:-}
stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage/bin/platforms" "$stage/bin/styles" "$stage/bin/fonts" \
    "$stage/share/orvenna-desk/defaults"

cp "$build/orvenna-desk.exe" "$stage/bin/"
x86_64-w64-mingw32-strip "$stage/bin/orvenna-desk.exe"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6OpenGL Qt6OpenGLWidgets; do
    cp "$qt/bin/$dll.dll" "$stage/bin/"
done
# links DLL: whether the console imports DLL.
# grep reads the whole listing: with -q it would stop at the first match, objdump would end on
# a broken pipe, and pipefail would take the match for a failure.
links() {
    x86_64-w64-mingw32-objdump -p "$build/orvenna-desk.exe" | grep "DLL Name: $1\$" >/dev/null
}
# The telemetry plot's library, when the console was built with it.
if links libQCustomPlotQt6.dll; then
    cp "$qcp/bin/libQCustomPlotQt6.dll" "$qt/bin/Qt6PrintSupport.dll" "$stage/bin/"
fi
# The command post's MQTT library and the OpenSSL it speaks TLS with.
if links libmosquitto.dll; then
    cp "$mosquitto/bin/libmosquitto.dll" "$mosquitto"/bin/libcrypto-*.dll \
        "$mosquitto"/bin/libssl-*.dll "$stage/bin/"
    mkdir -p "$stage/share/orvenna-desk/licenses"
    cp "$mosquitto"/licenses/* "$stage/share/orvenna-desk/licenses/"
fi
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
# The font for what the windows' Tahoma and the system's font cannot draw (ui/Fonts.h), with
# its licence, which lets it travel with the program.
dejavu=/usr/share/fonts/truetype/dejavu
cp "$dejavu/DejaVuSans.ttf" "$dejavu/DejaVuSans-Bold.ttf" "$stage/bin/fonts/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/bin/fonts/LICENSE-DejaVu.txt"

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
