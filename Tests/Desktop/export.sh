# Export Image... as a person uses it, on an X server of its own and with
# xdotool only: Ctrl+E opens the width dialog, Return takes the view's own
# width, the save panel offers the file's name as a PNG and Return writes it, and
# the alert tells it is done. The picture then equals the window's fractal
# view on the screen pixel for pixel.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

export HOME="$DESKTOP_TMP/home"
mkdir -p "$HOME"
cd "$HOME"

# A window whose content starts at (100, 100): its view of 313 x 280 lies at
# (87, 20) inside it and has 314 x 281 pixels.
printf '$\n&Fractal\n&Mandelbrot\n100 400 100 500\n&Iterations\n60\n&Zooms\n0\n&Modulus\n5.000\n&Pixel\n0.0120000000\n&Corner\n-2.2000000000\n1.6000000000\n' >m.fr

start_xvfb
start_program "$DESKTOP_TMP/wexla.out" "$BUILD_DIR/Sources/wexla" m.fr
wexla=$DESKTOP_LAST_PID
window=$(shown_window Mandelbrot)
shot="$DESKTOP_TMP/shot.ppm"
expect_fractal m.fr "$shot"
convert "$shot" -crop 314x281+187+120 +repage "$DESKTOP_TMP/view.png"

# Presses the key $2 in the shown window titled $1, if one is.
press_in() {
	local id
	id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1 || true)
	[ -z "$id" ] || key_to "$id" "$2"
}

# Presses the key $2 in the shown window titled $1 until the command after
# them succeeds: a window just shown may not take keys yet.
press_until() {
	local title=$1 key=$2
	shift 2
	act_until press_in "$title" "$key" -- "$@" || fail "$key in $title did not lead to: $*"
}
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
gone() { ! shown "$1"; }
written() { [ -s "$HOME/m.png" ]; }

key_to "$window" ctrl+e
shown_window "Export Image" >/dev/null
press_until "Export Image" Return shown Save
press_until Save Return written
deadline=$((SECONDS + DESKTOP_WAIT))
until shown "Export Image"; do
	((SECONDS < deadline)) || fail "no alert tells the export's end"
	sleep 0.1
done
press_until "Export Image" Return gone "Export Image"

differing=$(compare -metric AE "$DESKTOP_TMP/view.png" "$HOME/m.png" null: 2>&1 || true)
[ "$differing" = "0" ] || {
	cp "$shot" "$BUILD_DIR/desktop/export-failed.ppm"
	fail "the picture differs from the window in $differing pixels (screen in $BUILD_DIR/desktop/export-failed.ppm)"
}
[ "$(ls -A "$HOME")" = "$(printf 'm.fr\nm.png')" ] || fail "left behind: $(ls -A "$HOME")"

# Closed before quitting, so that the sanitizer build sees its fractal freed.
key_to "$window" ctrl+w
wait_gone Mandelbrot
main=$(shown_window WexlaSets)
key_to "$main" ctrl+q
wait_quit "$wexla"
expect_clean_exit "$DESKTOP_TMP/wexla.out"
echo "ok"
