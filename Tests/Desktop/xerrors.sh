# An error the X server reports to the program is told on standard error and
# does not end it.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

start_xvfb
out="$DESKTOP_TMP/xerror.out"
start_program "$out" "$BUILD_DIR/desktop/XErrorDemo"
wait_for_line "$out" '^ready$'
wait_for_line "$out" '^survived$'
grep -q "X error ignored: BadWindow" "$out.err" || fail "the error was not told: $(cat "$out.err")"
expect_clean_exit "$out"
echo "ok"
