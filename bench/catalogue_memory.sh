#!/bin/sh
# Peak memory and time of the catalogue scan, statistics list and team list,
# on made-up leagues of several sizes: each scan runs RUNS times in a fresh
# process (bench/catalogue_memory.cpp) and the medians are printed, with the
# peak of the largest league against that of the smallest.
#
#   bench/catalogue_memory.sh BUILD_DIR [RUNS] [N...]
#
# BUILD_DIR is a build folder configured with -DRUNQLX_BUILD_BENCH=ON (for
# make_league and catalogue_memory); RUNS defaults to 7, the league sizes to
# 3000 and 30000. LOADING=1 scans with the loading screen on; COMPACT=1 keeps
# the rows as the team lists window does (one string a row, taken from the
# scan as they are made).
set -eu

BUILD=${1:?usage: catalogue_memory.sh BUILD_DIR [RUNS] [N...]}
RUNS=${2:-7}
shift
[ $# -gt 0 ] && shift
SIZES=${*:-3000 30000}
GEN=$BUILD/bench/make_league
MEM=$BUILD/bench/catalogue_memory
for f in "$GEN" "$MEM"; do
    [ -x "$f" ] || { echo "missing $f (build make_league and catalogue_memory)" >&2; exit 2; }
done
FLAG=
[ "${LOADING:-0}" = 1 ] && FLAG=--loading
[ "${COMPACT:-0}" = 1 ] && FLAG="$FLAG --compact"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# median FILE FIELD: the median of FIELD=value over the lines of FILE.
median() {
    sed -n "s/.* $2=\([0-9.]*\).*/\1/p" "$1" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-6s %7s %7s %11s %11s %10s %10s %9s\n' mode teams rows before_KiB peak_KiB rows_KiB scan_KiB ms
for n in $SIZES; do
    "$GEN" "$WORK/league$n" "$n"
    for mode in stats teams; do
        out=$WORK/$mode$n
        : > "$out"
        "$MEM" "$WORK/league$n" "$mode" $FLAG >/dev/null  # warm the page cache
        i=0
        while [ $i -lt "$RUNS" ]; do
            "$MEM" "$WORK/league$n" "$mode" $FLAG >> "$out"
            i=$((i + 1))
        done
        rows=$(sed -n 's/.* rows=\([0-9]*\).*/\1/p' "$out" | head -n 1)
        printf '%-6s %7s %7s %11s %11s %10s %10s %9s\n' "$mode" "$n" "$rows" "$(median "$out" before_kib)" \
            "$(median "$out" peak_kib)" "$(median "$out" rows_kib)" "$(median "$out" scan_kib)" "$(median "$out" ms)"
        median "$out" peak_kib > "$WORK/peak.$mode.$n"
    done
done

set -- $SIZES
first=$1
for n in "$@"; do last=$n; done
for mode in stats teams; do
    awk -v mode="$mode" -v a="$(cat "$WORK/peak.$mode.$first")" -v b="$(cat "$WORK/peak.$mode.$last")" \
        -v first="$first" -v last="$last" \
        'BEGIN { printf "%s: peak at %d / peak at %d = %.2f\n", mode, last, first, b / a }'
done
