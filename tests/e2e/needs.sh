#!/usr/bin/env bash
# Runs a test that needs real outside programs, after checking they are there:
#
#   needs.sh NAME=WHAT... -- COMMAND [ARG...]
#
# NAME is a program looked up on PATH, or a file's absolute path; WHAT says
# what to install (or do) when it is missing. When something is missing the
# test is skipped: exit 77, which ctest shows as skipped (SKIP_RETURN_CODE).
# With RUNQLX_REQUIRE_REAL_TOOLS set (scripts/test.sh, which CI runs, sets it)
# it fails instead, naming what to install.
set -u
missing=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    name=${1%%=*}
    what=${1#*=}
    if [[ $name == /* ]]; then
        [ -e "$name" ] || missing+=("$name: $what")
    else
        command -v "$name" >/dev/null 2>&1 || missing+=("$name: install $what")
    fi
    shift
done
[ $# -gt 0 ] && shift
if [ ${#missing[@]} -gt 0 ]; then
    for m in "${missing[@]}"; do
        echo "missing $m" >&2
    done
    if [ -n "${RUNQLX_REQUIRE_REAL_TOOLS:-}" ]; then
        echo "FAILED: this test needs the real programs above (scripts/install-deps.sh --with-tests installs them)" >&2
        exit 1
    fi
    echo "SKIP: the real programs above are missing"
    exit 77
fi
exec "$@"
