#!/bin/sh
# Times `runqlx-cli stats` on a made-up league against reading the same files
# with cat (the floor) and against an awk script that adds up the same
# columns (what a user might write instead), and prints the ratios.
#
#   bench/stats_vs_cat.sh BUILD_DIR [N] [RUNS]
#
# BUILD_DIR is a build folder configured with -DRUNQLX_BUILD_BENCH=ON (for
# make_league and runqlx-cli); N is the number of team files (3000), RUNS the
# number of timed runs of each command (21). Uses hyperfine when installed
# (unless NO_HYPERFINE=1), otherwise a loop over `date +%s%N`; both report medians.
# The league has bad files on purpose, so runqlx-cli's exit status (1 after
# reporting them) is not a failure here.
set -eu

BUILD=${1:?usage: stats_vs_cat.sh BUILD_DIR [N] [RUNS]}
N=${2:-3000}
RUNS=${3:-21}
CLI=$BUILD/src/runqlx-cli
GEN=$BUILD/bench/make_league
for f in "$CLI" "$GEN"; do
    [ -x "$f" ] || { echo "missing $f (build runqlx-cli and make_league)" >&2; exit 2; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
LEAGUE=$WORK/league
"$GEN" "$LEAGUE" "$N"

# The awk a user might write: per file, the batting and pitching sums of the
# lines longer than 70 characters, by section, up to "###".
cat > "$WORK/sums.awk" <<'EOF'
function flush() {
    if (file != "")
        printf "%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", file,
            b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10],
            p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10]
}
FNR == 1 {
    flush(); file = FILENAME; sec = ""; done = 0
    for (i = 1; i <= 10; i++) { b[i] = 0; p[i] = 0 }
    next
}
done { next }
/^###/ { done = 1; next }
length($0) > 70 {
    if (FNR > 9 && substr($0, 1, 1) == "*") { sec = tolower(substr($0, 2, 2)); next }
    if (FNR <= 9) { if (substr($0, 8, 1) == "1") next; kind = "b" }
    else if (sec ~ /^(pi| p)/) kind = "p"
    else if (sec ~ /^(ba|be| b)/) kind = "b"
    else next
    if (kind == "b") {
        b[1] += substr($0, 28, 3); b[2] += substr($0, 32, 3); b[3] += substr($0, 36, 3); b[4] += substr($0, 40, 3)
        b[5] += substr($0, 44, 3); b[6] += substr($0, 48, 3); b[7] += substr($0, 52, 3); b[8] += substr($0, 56, 3)
        b[9] += substr($0, 65, 3); b[10] += substr($0, 68, 3)
    } else {
        p[1] += substr($0, 28, 3); p[2] += substr($0, 32, 3); p[3] += substr($0, 36, 3); p[4] += substr($0, 40, 3)
        p[5] += substr($0, 44, 3); p[6] += substr($0, 48, 3); p[7] += substr($0, 52, 3); p[8] += substr($0, 62, 3)
        p[9] += substr($0, 65, 3); p[10] += substr($0, 68, 3)
    }
}
END { flush() }
EOF

CAT_CMD="cat $LEAGUE/*"
CLI_CMD="$CLI stats $LEAGUE"
AWK_CMD="awk -f $WORK/sums.awk $LEAGUE/*"

echo "League: $N team files in $LEAGUE ($(du -sh "$LEAGUE" | cut -f1)), $RUNS runs each"

median_ms() {  # median_ms COMMAND: runs it RUNS times (after 3 warm-ups), prints the median in ms
    i=0
    while [ $i -lt 3 ]; do sh -c "$1" >/dev/null 2>&1 || :; i=$((i + 1)); done
    i=0
    : > "$WORK/times"
    while [ $i -lt "$RUNS" ]; do
        t0=$(date +%s%N)
        sh -c "$1" >/dev/null 2>&1 || :
        t1=$(date +%s%N)
        echo $(( (t1 - t0) / 1000 )) >> "$WORK/times"
        i=$((i + 1))
    done
    sort -n "$WORK/times" | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f\n", m / 1000 }'
}

if [ "${NO_HYPERFINE:-0}" != 1 ] && command -v hyperfine >/dev/null 2>&1; then
    echo "Timing with hyperfine"
    hyperfine --style basic --ignore-failure --warmup 3 --runs "$RUNS" --export-json "$WORK/times.json" \
        -n cat "$CAT_CMD" -n "runqlx-cli stats" "$CLI_CMD" -n awk "$AWK_CMD" >&2
    # The medians, in ms, in the order of the commands.
    set -- $(python3 -c 'import json,sys; print(" ".join("%.2f" % (r["median"] * 1000) for r in json.load(open(sys.argv[1]))["results"]))' "$WORK/times.json")
    CAT_MS=$1 CLI_MS=$2 AWK_MS=$3
else
    echo "Timing with date +%s%N (without hyperfine)"
    CAT_MS=$(median_ms "$CAT_CMD")
    CLI_MS=$(median_ms "$CLI_CMD")
    AWK_MS=$(median_ms "$AWK_CMD")
fi

awk -v cat="$CAT_MS" -v cli="$CLI_MS" -v awkms="$AWK_MS" 'BEGIN {
    printf "median cat:               %8.2f ms\n", cat
    printf "median runqlx-cli stats:  %8.2f ms\n", cli
    printf "median awk sums:          %8.2f ms\n", awkms
    printf "runqlx-cli / cat: %.2f (target <= 2.0) %s\n", cli / cat, (cli <= 2 * cat) ? "met" : "NOT MET"
    printf "runqlx-cli / awk: %.2f (target < 1.0)  %s\n", cli / awkms, (cli < awkms) ? "met" : "NOT MET"
}'
