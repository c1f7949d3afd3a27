#!/usr/bin/env bash
# End-to-end check of the real program: starts the built runqlx on a fresh
# copy of the demo home on an X display, sets up a one-game team run with the
# keyboard (Options > "Team Options", the dialog confirmed with Enter, then
# Action > "Run QLX"), lets the demo engine play it, and checks what the engine
# recorded and wrote. Run under xvfb-run (ctest does):
#
#   xvfb-run -a -s "-screen 0 1280x900x24" tests/e2e/demo_run.sh BUILD_DIR [KEEP_DIR]
#
# On failure a screenshot of the screen and the program's output are kept in
# KEEP_DIR (default BUILD_DIR/e2e-failure).
set -u
BUILD=$(cd "${1:?usage: demo_run.sh BUILD_DIR [KEEP_DIR]}" && pwd)
KEEP=${2:-$BUILD/e2e-failure}
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d)
HOME_DIR="$WORK/demo home"
APP_PID=""

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "e2e: $*" >&2
    mkdir -p "$KEEP"
    if command -v xwd >/dev/null; then
        xwd -root -silent > "$KEEP/screen.xwd" 2>/dev/null &&
            { command -v convert >/dev/null && convert "$KEEP/screen.xwd" "$KEEP/screen.png" && rm -f "$KEEP/screen.xwd"; }
    elif command -v import >/dev/null; then
        import -window root "$KEEP/screen.png"
    fi
    cp "$WORK/app.log" "$KEEP/app.log" 2>/dev/null
    cp "$HOME_DIR/engine-calls.log" "$KEEP/engine-calls.log" 2>/dev/null
    echo "e2e: screenshot and logs kept in $KEEP" >&2
    exit 1
}

# Waits (up to $2 seconds) for a window whose name matches $1; prints its id.
wait_window() {
    local id=""
    for _ in $(seq 1 $(( $2 * 5 ))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}

# A fresh demo home, in a folder whose name holds a blank.
mkdir -p "$HOME_DIR"
cmake -DSRC="$SOURCE/demo/home" -DDEST="$HOME_DIR" -P "$SOURCE/demo/install_demo_home.cmake" >/dev/null ||
    fail "could not make the demo home"
for engine in diamond diamv40 diamv45 diamv46; do
    cp "$BUILD/demo-home/$engine" "$HOME_DIR/" || fail "the demo engine is not built ($BUILD/demo-home/$engine)"
done

[ -n "${DISPLAY:-}" ] || fail "no X display (run under xvfb-run)"
# Its links (for the DAT folder, whose path holds a blank) go to a data folder
# of its own, removed at the end, never into the user's.
(cd "$HOME_DIR" && exec env -u QT_QPA_PLATFORM RUNQLX_ENGINE_CONSOLE_AUTOCLOSE=1 XDG_DATA_HOME="$WORK/data" \
    "$BUILD/src/runqlx") > "$WORK/app.log" 2>&1 &
APP_PID=$!

main=$(wait_window '^Run QLX$' 30) || fail "the main window did not appear"
sleep 0.5
xdotool windowfocus --sync "$main" key ctrl+F1 || fail "could not type into the main window"
dialog=$(wait_window '^Options$' 20) || fail "Options > Team Options did not open the options dialog"
sleep 0.5
xdotool windowfocus --sync "$dialog" key Return || fail "could not type into the options dialog"
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^Options$' >/dev/null 2>&1 || break
    sleep 0.2
done
xdotool search --onlyvisible --name '^Options$' >/dev/null 2>&1 && fail "Enter did not close the options dialog"
xdotool windowfocus --sync "$main" key ctrl+r || fail "could not type into the main window"

log="$HOME_DIR/engine-calls.log"
for _ in $(seq 1 100); do
    [ -s "$log" ] && [ -s "$HOME_DIR/dat/DEMO.res" ] && break
    sleep 0.2
done
[ -s "$log" ] || fail "the demo engine recorded no run"
expected=(
    "--- diamv46 in $HOME_DIR"
    "argv[1]=/p:"
    "argv[2]=/v:COMETS"
    "argv[3]=/h:HARBORS"
    "argv[4]=/n:1"
    "argv[5]=/dh:y"
)
for line in "${expected[@]}"; do
    grep -qF -- "$line" "$log" || { cat "$log" >&2; fail "the engine did not receive: $line"; }
done
# The team folder holds a blank: the engine got a blank-free form of it, as one argument.
grep -q "^argv\[1\]=/p:[^ ]*/$" "$log" || { cat "$log" >&2; fail "the team folder did not reach the engine as one argument"; }
grep -qF "argv[1]=/p:$WORK/data/runqlx/links/dat-" "$log" || { cat "$log" >&2; fail "the team folder's link is not in the run's own data folder"; }
[ -s "$HOME_DIR/dat/DEMO.prn" ] || fail "the engine wrote no recap"
echo "e2e: the demo run reached the engine and its recap was written"
