# Sourced by the Windows test scripts: Wine's settings and prefix, an X server of their own, and
# one Wine session kept for a whole run.

# use_prefix DIR: Wine works in the prefix DIR (made when missing), quietly, without the .NET
# and HTML engines it would offer to download.
use_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "== Wine prefix (${WINEPREFIX#"$PWD"/})"
        nice -n 19 wine wineboot --init >/dev/null 2>&1
        wineserver -w >/dev/null 2>&1
    fi
}

# start_display: an X server of its own on the first free display from :90 (DISPLAY).
wine_xvfb=
start_display() {
    local n=90
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    wine_xvfb=$!
    export DISPLAY=:$n
}

# keep_session: one Wine session kept running until end_session. Wine's mount manager writes
# its own COM links (com1 -> /dev/ttyS0) whenever a session starts, so the links made after
# this call stay.
keep_session() {
    wineserver -p >/dev/null 2>&1
    wine cmd /c exit >/dev/null 2>&1
}

# end_session: ends the Wine session and the X server.
end_session() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "$wine_xvfb" ]; then
        kill "$wine_xvfb" 2>/dev/null || true
        wait "$wine_xvfb" 2>/dev/null || true
    fi
    wine_xvfb=
}

# follow_ports DIR (in the background): keeps the prefix's dosdevices/comN pointing where the
# simulator's DIR/COMn points, and absent while that is, so an unplugged port vanishes for the
# console too and comes back under its new pseudo-terminal.
follow_ports() {
    local ports=$1
    while :; do
        for n in $(seq 1 16); do
            local link=$WINEPREFIX/dosdevices/com$n target=
            [ -L "$ports/COM$n" ] && target=$(readlink "$ports/COM$n")
            if [ -n "$target" ] && [ -e "$target" ]; then
                [ "$(readlink "$link" 2>/dev/null)" = "$target" ] || ln -sfn "$target" "$link"
            else
                rm -f "$link"
            fi
        done
        sleep 0.05
    done
}
