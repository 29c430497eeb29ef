# Two desktop suites running at the same time never share an X server: each
# gets a display of its own, and the programs of one cannot reach the server
# of the other, even when pointed at it.
set -euo pipefail
source "$SOURCE_DIR/Tests/Desktop/lib.bash"

# The other suite, a process of its own: it starts its server, says where it
# is and keeps it until told to end.
other="$DESKTOP_TMP/other.out"
done_file="$DESKTOP_TMP/done"
start_program "$other" bash -c '
	source "$SOURCE_DIR/Tests/Desktop/lib.bash"
	start_xvfb
	echo "server $DISPLAY ${XAUTHORITY:-}"
	while [ ! -e "$1" ]; do sleep 0.1; done' other "$done_file"
wait_for_line "$other" '^server :[0-9]+ '
read -r _ other_display other_auth <"$other"

start_xvfb
[ "$DISPLAY" != "$other_display" ] || fail "both suites got display $DISPLAY"
reaches() { DISPLAY=$1 XAUTHORITY=$2 xdpyinfo >/dev/null 2>&1; }
reaches "$DISPLAY" "${XAUTHORITY:-}" || fail "this suite cannot reach its own server"
reaches "$other_display" "$other_auth" || fail "the other suite cannot reach its own server"
! reaches "$other_display" "${XAUTHORITY:-}" || fail "this suite reaches the other suite's server"
! reaches "$DISPLAY" "$other_auth" || fail "the other suite reaches this suite's server"

touch "$done_file"
expect_clean_exit "$other"
echo "ok"
