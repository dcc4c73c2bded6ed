#!/usr/bin/env bash
# The board on a real X display (Xvfb, no window manager) with real X key events (xdotool): the
# borderless board covers the whole screen at the screen's own size with no cursor, F6 opens the rate
# window on top of it, Esc closes that window and then ends the program with status 0, and a window
# manager's close ends the boards of layouts 2, 3 and 4. A start that cannot go on shows its box to the
# person and says the same on standard error (a service's journal).
# Usage: real_display_test.sh VELMORA X11PROBE
set -euo pipefail
velmora=$1
probe=$2
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-packages installs it)"; exit 77; }
done
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
display=""
for n in $(seq 90 190); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
board=""
cleanup() {
    [ -n "$board" ] && kill "$board" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
# The X libraries keep what they allocate for the life of the process.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
# A loaded machine (the other tests, a build) may take a while to start the server.
for _ in $(seq 300); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
xwininfo -root >/dev/null 2>&1 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

office="$work/office"
"$velmora" demo --root "$office" >/dev/null
config="$office/tavorin/config.ini"
sed -i '6s/.*/N\r/' "$config"

start() { # layout
    sed -i "4s/.*/Modele $1\r/" "$config"
    "$velmora" --root "$office" >"$work/out.log" 2>&1 &
    board=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$board" | head -1) || fail "layout $1: no window"
}
ended() { # status the program ends with, within 20 s
    for _ in $(seq 200); do
        kill -0 "$board" 2>/dev/null || { wait "$board"; local status=$?; board=""; return $status; }
        sleep 0.1
    done
    fail "the program did not end: $(cat "$work/out.log")"
}
geometry() { xdotool getwindowgeometry "$1" | tr '\n' ' '; }

# Layout 1: borderless, the whole screen, no cursor.
start 1
sleep 1
case "$(geometry "$window")" in
*"Position: 0,0"*"Geometry: 1280x800"*) ;;
*) fail "the board does not cover the screen: $(geometry "$window")" ;;
esac
xdotool mousemove 640 400
sleep 0.3
"$probe" cursor-blank >/dev/null || fail "the cursor shows over the board: $("$probe" cursor-blank)"

# F6: the rate window opens over the board.
xdotool key F6
rate=$(timeout 20 xdotool search --sync --onlyvisible --name "Velmora- Cours de change" | head -1) ||
    fail "F6 opened no rate window"
# The root's children as xwininfo lists them, the topmost first: the rate window comes before the board.
stack=$(xwininfo -root -children | awk '/^ +0x/ {print $1}')
board_at=$(printf '%s\n' "$stack" | grep -n -x "$(printf '0x%x' "$window")" | cut -d: -f1)
rate_at=$(printf '%s\n' "$stack" | grep -n -x "$(printf '0x%x' "$rate")" | cut -d: -f1)
[ -n "$board_at" ] && [ -n "$rate_at" ] || fail "windows missing from the tree"
[ "$rate_at" -lt "$board_at" ] || fail "the rate window is under the board (board $board_at, rate $rate_at)"

# Esc closes the rate window, Esc again ends the program with status 0.
xdotool key Escape
for _ in $(seq 100); do xdotool search --onlyvisible --name "Velmora- Cours de change" >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name "Velmora- Cours de change" >/dev/null 2>&1 && fail "Esc left the rate window open"
# The keyboard's focus back on the board, not on the root window, so the next key reaches it wherever
# the pointer is.
for _ in $(seq 50); do [ "$(xdotool getwindowfocus)" = "$window" ] && break; sleep 0.1; done
[ "$(xdotool getwindowfocus)" = "$window" ] ||
    fail "after the rate window, the focus is on $(xdotool getwindowfocus), not on the board $window"
sleep 0.3
xdotool key Escape
ended || fail "Esc ended the program with status $?"

# Layouts 2, 3 and 4 end when the window manager closes their window.
for layout in 2 3 4; do
    start "$layout"
    sleep 1
    "$probe" close "$window"
    ended || fail "layout $layout: the close ended the program with status $?"
done
# No config.ini: the box on the screen, its text on standard error; once it is closed, status 1.
mv "$config" "$config.kept"
"$velmora" --root "$office" >"$work/out.log" 2>&1 &
board=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --pid "$board" | head -1) || fail "no box for a missing config.ini"
grep -q "^Velmora: Erreur 53" "$work/out.log" || fail "the box is not on standard error: $(cat "$work/out.log")"
sleep 0.5
"$probe" close "$box"
if ended; then fail "a start with no config.ini ended with status 0"; fi
mv "$config.kept" "$config"
echo "real display tests passed"
