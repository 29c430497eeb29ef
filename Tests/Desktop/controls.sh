# The platform's controls on a real X server: a menu opened and chosen with
# the mouse, typing into a text field, the default button, a pop-up field,
# menu shortcuts and the pixels of the bar and the field.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

start_xvfb
out="$DESKTOP_TMP/controls.out"
start_program "$out" "$BUILD_DIR/desktop/ControlsDemo"
wait_for_line "$out" '^ready$'
main=$(shown_window ControlsDemo)

# The window's content starts at (100, 100): the menu bar's grey along the
# top, the field's white at (110..300, 150..164), the panel grey between.
expect_pixel 400 105 "224 224 224" "menu bar"
expect_pixel 250 160 "250 250 250" "text field"
expect_pixel 250 172 "216 216 216" "panel"

# The geometry of the popup window that shows an open menu, as "X Y W H".
popup_geometry() {
	local id
	id=$(shown_window menu)
	xdotool getwindowgeometry --shell "$id" | awk -F= '
		$1 == "X" { x = $2 } $1 == "Y" { y = $2 }
		$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 }
		END { print x, y, w, h }'
}

# Click "File", then the first of its two rows.
xdotool mousemove 110 110 click 1
read -r x y w h < <(popup_geometry)
[ "$y" -ge 118 ] && [ "$y" -le 124 ] || fail "menu not below the bar: $x $y $w $h"
xdotool mousemove $((x + w / 2)) $((y + h / 4)) click 1
wait_for_line "$out" '^menu open$'

# Typed text arrives in the field after a click on it; Enter presses the
# default button. Xvfb runs no window manager, so nothing gives the keyboard
# back to the window when the menu's popup goes: do what one would.
xdotool windowfocus --sync "$main"
xdotool mousemove 150 157 click 1
xdotool type --delay 30 'hello'
wait_for_line "$out" '^text hello$'
xdotool key Return
wait_for_line "$out" '^button ok$'

# The pop-up field shows the chosen item's label.
xdotool mousemove 120 188 click 1
read -r x y w h < <(popup_geometry)
xdotool mousemove $((x + w / 2)) $((y + 3 * h / 4)) click 1
wait_for_line "$out" '^form Beta$'

# Menu shortcuts.
xdotool windowfocus --sync "$main"
xdotool key ctrl+o
deadline=$((SECONDS + DESKTOP_WAIT))
until [ "$(grep -c '^menu open$' "$out")" = 2 ]; do
	((SECONDS < deadline)) || fail "Ctrl+O did not choose Open...: $(cat "$out")"
	sleep 0.1
done
xdotool key ctrl+q
wait_for_line "$out" '^menu quit$'
expect_clean_exit "$out"
echo "ok"
