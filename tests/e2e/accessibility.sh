#!/usr/bin/env bash
# The accessibility tree of every window of the real program, read over the
# accessibility bus (at-spi) as a screen reader reads it: starts an X display
# and a session bus of their own, the accessibility bus, and the built runqlx
# on a fresh copy of the demo home; accessibility.py then opens each window
# and fails on any focusable control without a name a screen reader speaks.
#
#   tests/e2e/accessibility.sh BUILD_DIR
#
# Needs xvfb-run, xdotool, dbus-run-session, the accessibility bus
# (at-spi2-core) and Debian's python3 with pyatspi (python3-pyatspi); ctest
# runs it through needs.sh, which has it skipped (or failed under
# scripts/test.sh) when one of them is missing.
set -u
BUILD=$(cd "${1:?usage: accessibility.sh BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
SOURCE=$(cd "$HERE/../.." && pwd)

# An X display and a session bus of its own. The display's number is looked
# for from a random start: two xvfb-run started at once from the same number
# can both take it.
if [ -z "${RUNQLX_ACCESSIBILITY_INNER:-}" ]; then
    RUNQLX_ACCESSIBILITY_INNER=1 exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1000x24" \
        dbus-run-session -- "$0" "$@"
fi

WORK=$(mktemp -d)
HOME_DIR="$WORK/demo home"
BUS_PID=""
APP_PID=""
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
    [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null && wait "$BUS_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$HOME_DIR" "$WORK/config"
cmake -DSRC="$SOURCE/demo/home" -DDEST="$HOME_DIR" -P "$SOURCE/demo/install_demo_home.cmake" >/dev/null ||
    { echo "accessibility: could not make the demo home"; exit 1; }
for engine in diamond diamv40 diamv45 diamv46; do
    cp "$BUILD/demo-home/$engine" "$HOME_DIR/" || { echo "accessibility: the demo engine is not built"; exit 1; }
done

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
BUS_PID=$!
# The program's layout memory in a folder of its own, never the user's.
(cd "$HOME_DIR" && exec env -u QT_QPA_PLATFORM -u RUNQLX_ENGINE_CONSOLE_AUTOCLOSE XDG_CONFIG_HOME="$WORK/config" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$BUILD/src/runqlx") >"$WORK/app.log" 2>&1 &
APP_PID=$!

/usr/bin/python3 "$HERE/accessibility.py" "$APP_PID"
status=$?
if [ $status -ne 0 ]; then
    echo "accessibility: the program's output:"
    cat "$WORK/app.log"
fi
exit $status
