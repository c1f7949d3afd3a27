#!/usr/bin/env bash
# Takes the software centres' screenshots (screenshots/*.png, named in the
# AppStream metainfo) from the demo: the built program on a fresh demo home
# on an X display of its own, driven with the keyboard as a user would. One
# schedule run of the demo engine first, so that the recap and the calendar
# have a season to show. Needs xvfb-run, xdotool and ImageMagick's import.
# The PNGs are committed, so a build never runs this.
#
#   src/app/desktop/make-screenshots.sh BUILD_DIR
set -euo pipefail
if [[ -z "${DISPLAY:-}" || "${1:-}" != --on-display ]]; then
    build=$(cd "${1:?usage: make-screenshots.sh BUILD_DIR}" && pwd)
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --on-display "$build"
fi
build=$2
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../../.." && pwd)
out="$here/screenshots"
work=$(mktemp -d)
# The demo home under a short name, as the windows show its path.
demo=/tmp/qlx-demo
rm -rf "$demo"
pid=""
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$work" "$demo"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work/user"
mkdir -p "$HOME" "$out"

cmake -DSRC="$source/demo/home" -DDEST="$demo" -P "$source/demo/install_demo_home.cmake" >/dev/null
cp "$build"/demo-home/{diamond,diamv40,diamv45,diamv46} "$demo/"

# Waits (up to 20 seconds) for a shown window whose name matches $1; prints its id.
window() {
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    echo "make-screenshots: no window named $1" >&2
    return 1
}
start() {
    (cd "$demo" && exec env -u QT_QPA_PLATFORM "$@" "$build/src/runqlx") >>"$work/app.log" 2>&1 &
    pid=$!
    main=$(window '^Run QLX$')
    sleep 1.5
}
stop() {
    kill $pid
    wait $pid 2>/dev/null || true
    pid=""
}
shot() {
    # -strip: no time stamps, the same picture gives the same bytes.
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" -strip "PNG24:$out/$2"
}

# The options dialog of a team run, then a schedule run of the demo season
# in the engine's window.
start
xdotool windowfocus --sync "$main" key ctrl+F1
dialog=$(window '^Options$')
sleep 1
shot "$dialog" options.png
xdotool windowfocus --sync "$dialog" key Escape
sleep 1
xdotool windowfocus --sync "$main" key ctrl+F2
dialog=$(window '^Options$')
sleep 1
xdotool windowfocus --sync "$dialog" key Return
sleep 1
xdotool windowfocus --sync "$main" key ctrl+r
engine=$(window 'QLX Engine')
for _ in $(seq 1 100); do
    [[ -s $demo/dat/DEMO.prn ]] && break
    sleep 0.2
done
sleep 2
shot "$engine" engine.png
xdotool windowfocus --sync "$engine" key Return
sleep 1
stop

# The statistics list sorted by home runs, the league chart, the recap of
# the season with the calendar.
sed -i 's/^\[Options\]\r\{0,1\}$/[Options]\nList View Style=0\nSort By=10\nSort Order=0/' "$demo/dizaze.ini"
start
shot "$main" main-window.png
xdotool windowfocus --sync "$main" key ctrl+l
chart=$(window 'League Chart')
sleep 2
shot "$chart" league-chart.png
xdotool windowunmap "$chart"
sleep 0.5
xdotool windowfocus --sync "$main" key alt
sleep 0.3
xdotool key Right Right Down
sleep 0.5
xdotool key Return
sleep 1
read -r x y < <(xdotool getwindowgeometry "$main" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
xdotool mousemove $((x + 643)) $((y + 443)) click 1  # "Calendar", at the end of the status line
sleep 2
shot "$main" recap-calendar.png
stop
ls -l "$out"
