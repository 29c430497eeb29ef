# The platform's windows on a real X server: placement, pixels, mouse,
# keys, shortcuts, resizing and the clipboard.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

start_xvfb
out="$DESKTOP_TMP/probe.out"
start_program "$out" "$BUILD_DIR/desktop/ui_probe"
wait_for_line "$out" '^ready$'
id=$(shown_window UiProbe)
wait_focus "$id"

# The window's content area is at its frame (100, 100): the view's top-left
# pixel (120, 130) has the blue square, the rest of the view is red, and the
# panel grey lies around it.
expect_pixel 121 131 "0 0 255" "blue corner"
expect_pixel 200 200 "255 0 0" "red view"
expect_pixel 119 200 "216 216 216" "panel"

xdotool mousemove 130 150 click 1
wait_for_line "$out" '^down 10 20$'

xdotool type --delay 20 'ab'
wait_for_line "$out" '^key a$'
wait_for_line "$out" '^key b$'
xdotool key Return Tab BackSpace
wait_for_line "$out" '^key <0x0a>$'
wait_for_line "$out" '^key <0x08>$'

xdotool windowsize "$id" 500 400
wait_for_line "$out" '^resized 299 299$'

xdotool key ctrl+c
wait_for_line "$out" '^copied$'
wait_clipboard "wexla-clip"

printf 'from xclip' | xclip -selection clipboard 2>/dev/null
wait_clipboard "from xclip"
xdotool key ctrl+k
wait_for_line "$out" '^clipboard from xclip$'

xdotool key ctrl+q
wait_for_line "$out" '^shortcut q$'
expect_clean_exit "$out"
echo "ok"
