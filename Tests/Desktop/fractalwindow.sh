# A fractal window on a real X server: the information bar's labels are
# drawn and the image is the independent render of the view's region.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

start_xvfb
out="$DESKTOP_TMP/demo.out"
reference="$DESKTOP_TMP/reference.ppm"
start_program "$out" "$BUILD_DIR/desktop/FractalWindowDemo" "$reference"
wait_for_line "$out" '^ready$'
window_id "Julia Set" >/dev/null

# The window's content starts at (150, 160); the view lies at (87, 20)
# inside it and measures 314 x 321 pixels. A busy machine may take a while
# to put the picture on the screen, so look again until it is there.
shot="$DESKTOP_TMP/shot.png"
deadline=$((SECONDS + 20))
while :; do
	xwd -root -silent | convert xwd:- "$shot"
	convert "$shot" -crop 314x321+237+180 +repage "$DESKTOP_TMP/view.ppm"
	differing=$(compare -metric AE "$DESKTOP_TMP/view.ppm" "$reference" null: 2>&1 || true)
	[ "$differing" = "0" ] && break
	((SECONDS < deadline)) || { cp "$shot" "$BUILD_DIR/desktop/fractalwindow-failed.png"; fail "the view differs from the reference render in $differing pixels (screen in $BUILD_DIR/desktop/fractalwindow-failed.png)"; }
	sleep 0.5
done

# Share of dark pixels in a strip of the bar (window x 2..80).
dark_share() {
	convert "$shot" -crop "78x$2+152+$1" +repage -colorspace gray -threshold 40% \
		-negate -format "%[fx:mean]" info:
}
# The title and map (bar y 2..28), the "Fractal region:" label (bar y 34..45),
# the region values (bar y 47..103) and the "Max Iterations:" label.
for strip in "182 26" "214 12" "227 56" "366 12"; do
	share=$(dark_share $strip)
	awk -v s="$share" 'BEGIN { exit !(s > 0.02) }' || fail "no text in the bar strip '$strip' ($share)"
done
echo "ok"
