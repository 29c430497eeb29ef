# A second start, as a file manager makes one: the running program opens its
# file, the second process ends at once with status 0, and the desktop keeps
# one main window. Once the first program ends, a start is the running
# program again.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

wexla="$BUILD_DIR/Sources/wexla"
start_xvfb
start_program "$DESKTOP_TMP/first.out" "$wexla"
first=$DESKTOP_LAST_PID
shown_window WexlaSets >/dev/null
# The application shows its main window as it is made, before it listens.
socket_state() { [ -S "$XDG_RUNTIME_DIR/wexla/instance" ] && echo listening || echo none; }
wait_output listening "the running program's socket" socket_state

printf '$\n&Fractal\n&Mandelbrot\n300 500 300 527\n&Iterations\n50\n&Zooms\n0\n&Modulus\n5.000\n&Pixel\n0.0100000000\n&Corner\n-2.0000000000\n1.0000000000\n' \
	>"$DESKTOP_TMP/m.fr"
(cd "$DESKTOP_TMP" && timeout "$DESKTOP_WAIT" "$wexla" m.fr) >"$DESKTOP_TMP/second.out" 2>&1 \
	|| fail "the second start ended with status $?: $(cat "$DESKTOP_TMP/second.out")"
expect_fractal "$DESKTOP_TMP/m.fr" "$DESKTOP_TMP/screen.ppm"
[ "$(xdotool search --onlyvisible --name '^WexlaSets$' | wc -l)" = 1 ] || fail "more than one main window"
is_running "$first" || fail "the first program ended"

key_to "$(shown_window WexlaSets)" ctrl+q
wait_quit "$first"
[ ! -e "$XDG_RUNTIME_DIR/wexla/instance" ] || fail "the socket stayed after its program ended"
start_program "$DESKTOP_TMP/third.out" "$wexla"
shown_window WexlaSets >/dev/null
echo "ok"
