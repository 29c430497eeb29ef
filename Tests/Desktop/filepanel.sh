# The file panels on a real X server: a save and an open completed with
# xdotool, checked against the messages the demo program prints.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

folder="$DESKTOP_TMP/tree"
mkdir -p "$folder/sub"
echo alpha >"$folder/a.fr"
echo beta >"$folder/b.fr"
echo gamma >"$folder/c.fr"

start_xvfb
out="$DESKTOP_TMP/demo.out"
FILE_PANEL_DEMO_FOLDER="$folder" start_program "$out" "$BUILD_DIR/desktop/FilePanelDemo"
demo=$DESKTOP_LAST_PID
wait_for_line "$out" '^name [0-9]+ [0-9]+$'
wait_focus "$(shown_window Save)"

# The save text is selected, so what is typed replaces it; Enter saves.
read -r x y < <(sed -n 's/^name \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$out")
xdotool mousemove "$x" "$y"
xdotool type --delay 20 'julia.fr'
xdotool key Return
wait_for_line "$out" "^save $folder julia.fr\$"
[ ! -e "$folder/julia.fr" ] || fail "the panel wrote a file"

# Open: a click on a.fr, a Ctrl-click on c.fr, then Enter.
wait_for_line "$out" '^row c.fr [0-9]+ [0-9]+$'
wait_focus "$(shown_window Open)"
row() { sed -n "s/^row $1 \([0-9]*\) \([0-9]*\)\$/\1 \2/p" "$out"; }
read -r x y < <(row a.fr)
xdotool mousemove "$x" "$y" click 1
# The Ctrl-click is made while the program is stopped, so that it finds the
# press, the click and the release all waiting at once, as on a busy machine:
# the click must keep the Ctrl it was made with.
read -r x y < <(row c.fr)
kill -STOP "$demo"
xdotool mousemove "$x" "$y" keydown ctrl click 1 keyup ctrl
kill -CONT "$demo"
xdotool key Return
wait_for_line "$out" "^refs 102 $folder/a.fr $folder/c.fr\$"
expect_clean_exit "$out"
echo "ok"
