# The whole program as a person uses it, on an X server of its own and with
# xdotool only: create a Julia set through the dialog, zoom in by the menu,
# recentre with a click, change the iteration limit, save it through the save
# panel, copy it as text, close it, reopen the file through Open..., read the
# text back through Read Clipboard and quit. After every step the fractal
# view on the screen is compared with an independent render of the region
# that the window's own text (Copy as Text) describes.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

check="$BUILD_DIR/desktop/FractalCheck"
# Screenshots and texts of each step, in a folder of this run's own (other
# runs may go on at the same time); kept when a step fails.
mkdir -p "$BUILD_DIR/desktop"
shots=$(mktemp -d "$BUILD_DIR/desktop/endtoend.XXXXXX")
export HOME="$DESKTOP_TMP/home"
mkdir -p "$HOME"
cd "$HOME"

visible_windows() {
	xdotool search --onlyvisible --name '' 2>/dev/null | sort || true
}

# The first visible window that is not in the list $1; false when none is.
new_window() {
	local id
	id=$(comm -13 <(echo "$1") <(visible_windows) | head -n 1)
	[ -n "$id" ] && echo "$id"
}

# Sets X Y WIDTH HEIGHT to the window's content area on the screen.
geometry() {
	local shell
	shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) && [ -n "$shell" ] \
		|| fail "window $1 has no geometry: it is gone"
	eval "$shell"
}

click() {
	xdotool mousemove "$1" "$2" click 1
}

# Opens the menu whose title lies at ($1, $2) and chooses item $3 of $4.
# The menu has sent its choice by the time it closes, so what is done next
# reaches the window after the choice.
choose_from_menu() {
	local before popup
	before=$(visible_windows)
	click_until "$1" "$2" new_window "$before" >/dev/null || fail "no menu opened at $1, $2"
	popup=$(new_window "$before") || fail "the menu opened at $1, $2 closed at once"
	geometry "$popup"
	click $((X + WIDTH / 2)) $((Y + HEIGHT * (2 * $3 + 1) / (2 * $4)))
	wait_hidden "$popup"
}

# Waits until the window $1 is no longer shown.
wait_hidden() {
	local deadline=$((SECONDS + DESKTOP_WAIT))
	while visible_windows | grep -qx "$1"; do
		((SECONDS < deadline)) || fail "window $1 is still shown"
		sleep 0.1
	done
}

# Copy as Text in window $1 into the file $2; the text must have changed
# from what the clipboard held before.
copy_text() {
	printf 'nothing yet' | xclip -selection clipboard
	key_to "$1" ctrl+c
	local deadline=$((SECONDS + DESKTOP_WAIT)) text
	while ((SECONDS < deadline)); do
		text=$(xclip -o -selection clipboard 2>/dev/null || true)
		if [[ $text == '$'* ]]; then
			printf '%s' "$text" >"$2"
			return 0
		fi
		sleep 0.1
	done
	fail "Copy as Text put nothing on the clipboard"
}

# Copy as Text in window $1 into the file $2 until the text differs from the
# file $3: the step's click, menu choice or typing reaches the window through
# another way than the copy's key and may be handled after it.
copy_changed() {
	local deadline=$((SECONDS + DESKTOP_WAIT))
	until copy_text "$1" "$2" && ! cmp -s "$2" "$3"; do
		((SECONDS < deadline)) || fail "the text of $2 is still that of $3"
		sleep 0.2
	done
}

# Compares the screen with the render of the record in $1, taking a new
# screenshot until they agree (the window may still be drawing). A live
# window's region is known from its text only to the text's ten decimals, so
# a few pixels on the set's boundary may differ; a window read from that very
# text must match exactly.
expect_view() {
	local text=$1 name=$2 minimum=${3:-0.98} tries
	for tries in $(seq 1 30); do
		xwd -root -silent | convert xwd:- "$shots/$name.ppm"
		if "$check" "$text" "$shots/$name.ppm" "$minimum" >"$shots/$name.check" 2>&1; then
			cat "$shots/$name.check"
			return 0
		fi
		sleep 0.3
	done
	cat "$shots/$name.check" >&2
	fail "the screen does not show the fractal of step $name (steps in $shots)"
}

value_after() {
	awk -v key="$1" 'found { print; exit } $0 == key { found = 1 }' "$2"
}

near() {
	awk -v a="$1" -v b="$2" -v eps="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= eps) }'
}

start_xvfb
start_program "$DESKTOP_TMP/wexla.out" "$BUILD_DIR/Sources/wexla"
wexla=$DESKTOP_LAST_PID
main=$(shown_window WexlaSets)
geometry "$main"
[ "$X,$Y" = "150,60" ] || fail "main window at $X,$Y"

# 1. New..., the second form of the pop-up, OK.
key_to "$main" ctrl+n
dialog=$(shown_window "New Fractal")
geometry "$dialog"
dx=$X dy=$Y
choose_from_menu $((dx + 190)) $((dy + 31)) 1 15
click $((dx + 335)) $((dy + 95))
julia=$(shown_window "Julia Set")
wait_gone "New Fractal"
geometry "$julia"
[ "$X,$Y,$WIDTH,$HEIGHT" = "150,160,401,341" ] || fail "Julia window at $X,$Y ${WIDTH}x$HEIGHT"
copy_text "$julia" "$shots/1.fr"
grep -qx '&JuliaSet' "$shots/1.fr" && [ "$(value_after '&JuliaSet' "$shots/1.fr")" = 1 ] \
	|| fail "not form 3002: $(cat "$shots/1.fr")"
[ "$(sed -n 5p "$shots/1.fr")" = "160 500 150 550" ] \
	|| fail "frame line: $(sed -n 5p "$shots/1.fr")"
expect_view "$shots/1.fr" 1-created

# 2. Fractal > Zoom In: the pixel width shrinks by 0.6 about the same centre.
choose_from_menu $((150 + 100)) $((160 + 10)) 0 6
copy_changed "$julia" "$shots/2.fr" "$shots/1.fr"
pixel1=$(value_after '&Pixel' "$shots/1.fr")
pixel2=$(value_after '&Pixel' "$shots/2.fr")
near "$pixel2" "$(awk -v p="$pixel1" 'BEGIN { printf "%.12f", p * 0.6 }')" 2e-10 \
	|| fail "zoomed pixel width $pixel2 from $pixel1"
[ "$(value_after '&Zooms' "$shots/2.fr")" = 1 ] || fail "zoom count"
expect_view "$shots/2.fr" 2-zoomed

# 3. A click recentres on the clicked point of the view (200, 100): the
# corners move by (200 - 156.5, 160 - 100) pixel widths. The text keeps the
# pixel width to ten decimals, so the check allows a hundredth of a pixel.
click $((150 + 87 + 200)) $((160 + 20 + 100))
copy_changed "$julia" "$shots/3.fr" "$shots/2.fr"
re2=$(sed -n '/^&Corner$/{n;p}' "$shots/2.fr")
im2=$(sed -n '/^&Corner$/{n;n;p}' "$shots/2.fr")
re3=$(sed -n '/^&Corner$/{n;p}' "$shots/3.fr")
im3=$(sed -n '/^&Corner$/{n;n;p}' "$shots/3.fr")
tolerance=$(awk -v p="$pixel2" 'BEGIN { printf "%.14f", p / 100 }')
near "$re3" "$(awk -v c="$re2" -v p="$pixel2" 'BEGIN { printf "%.12f", c + 43.5 * p }')" "$tolerance" \
	|| fail "recentred real corner $re3 from $re2"
near "$im3" "$(awk -v c="$im2" -v p="$pixel2" 'BEGIN { printf "%.12f", c + 60 * p }')" "$tolerance" \
	|| fail "recentred imaginary corner $im3 from $im2"
expect_view "$shots/3.fr" 3-recentred

# 4. The iteration limit typed into the bar's field and applied with Tab. The
# click and the keys reach the window in the order they were made, the keys
# through the keyboard focus, which the window holds since the last copy.
click $((150 + 82)) $((160 + 20 + 203))
wait_focus "$julia"
xdotool key --delay 30 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 50 '300'
xdotool key Tab
copy_changed "$julia" "$shots/4.fr" "$shots/3.fr"
[ "$(value_after '&Iterations' "$shots/4.fr")" = 300 ] \
	|| fail "iteration limit $(value_after '&Iterations' "$shots/4.fr")"
expect_view "$shots/4.fr" 4-iterations

# 5. Save: the panel offers "Julia Set.fr"; the name typed replaces it.
key_to "$julia" ctrl+s
panel=$(shown_window Save)
wait_focus "$panel"
xdotool type --delay 50 'spiral.fr'
xdotool key Return
deadline=$((SECONDS + DESKTOP_WAIT))
until [ -s "$HOME/spiral.fr" ]; do
	((SECONDS < deadline)) || fail "the save panel wrote no spiral.fr"
	sleep 0.1
done
shown_window spiral >/dev/null

# 6. Copy as Text gives the saved text less its final line feed.
copy_text "$julia" "$shots/6.fr"
cmp <(cat "$shots/6.fr"; echo) "$HOME/spiral.fr" || fail "the copy differs from the saved file"
cmp "$shots/6.fr" "$shots/4.fr" || fail "saving changed the fractal"

# 7. Close with Ctrl+W.
key_to "$julia" ctrl+w
wait_gone spiral

# 8. Open... the saved file: it reopens at its frame and region.
key_to "$main" ctrl+o
panel=$(shown_window Open)
wait_focus "$panel"
xdotool key Down Return
reopened=$(shown_window "Julia Set")
geometry "$reopened"
[ "$X,$Y" = "150,160" ] || fail "reopened at $X,$Y"
expect_view "$shots/6.fr" 8-reopened 1
key_to "$reopened" ctrl+w
wait_gone "Julia Set"

# 9. File > Read Clipboard reads the copied text back into a window.
choose_from_menu $((150 + 15)) $((60 + 10)) 2 5
fromclip=$(shown_window "Julia Set")
expect_view "$shots/6.fr" 9-clipboard 1
# Closed before quitting: a window still open when the application ends
# keeps its fractal to the end of the process, which the leak checker of the
# sanitizer build reports.
key_to "$fromclip" ctrl+w
wait_gone "Julia Set"

# 10. Ctrl+Q ends the program.
key_to "$main" ctrl+q
wait_quit "$wexla"
wait "$wexla" || fail "the program ended with status $?"
rm -rf "$shots"
echo "ok"
