#!/usr/bin/env bash
# Checks the sources' format, then builds and runs every test: the normal
# build, then the whole suite again under the address, leak and
# undefined-behaviour sanitizers, then a Release build with its benchmarks
# and its Debian package (checked with lintian), then each fuzz target for a
# short while. Every build treats warnings as
# errors (RUNQLX_WERROR).
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --with-tests
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# A test whose real outside program (wine, MinGW, Xvfb, xdotool, a terminal,
# python3's CSV reader, appstreamcli, the accessibility bus, ...) is missing
# fails here rather than reporting itself skipped; so does one that needs a
# small tmpfs mounted, when this runs as root (as CI does), where mounting one
# must work.
export RUNQLX_REQUIRE_REAL_TOOLS=1

echo "== source format"
# The sources keep the project's .clang-format; scripts/format.sh mends them.
scripts/format.sh --check

echo "== build and test"
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRUNQLX_WERROR=ON
cmake --build build-tests -j "$jobs"
ctest --test-dir build-tests --output-on-failure -j "$jobs"

echo "== sanitizer build (address, undefined) and test"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRUNQLX_SANITIZE=ON -DRUNQLX_WERROR=ON
cmake --build build-asan -j "$jobs"
# Leaks are errors too; tests/lsan.supp names the few that belong to the
# system's libraries under the windows, not to us.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Release build, its benchmarks and its Debian package"
# The program as a packager builds it (no tests; with the distribution's
# hardening flags from dpkg-buildflags) with the benchmarks beside it, one
# short benchmark run that must not fail, then cpack -G DEB and the
# package's check: its files, its dependencies, its AppStream metainfo
# (appstreamcli validate), lintian --pedantic with no hardening tag.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUNQLX_BUILD_TESTS=OFF -DRUNQLX_BUILD_BENCH=ON \
  -DRUNQLX_WERROR=ON
cmake --build build-release -j "$jobs"
build-release/bench/teamsort_bench --benchmark_min_time=0.01 --benchmark_filter='rows:3000(/|$)'
packaging/check-deb.sh build-release

echo "== fuzz targets"
# Each target for a short while from its seeds, with its dictionary; a failing
# input is kept in build-fuzz/crashes/<target>/ and its report is shown.
scripts/fuzz.sh "${RUNQLX_FUZZ_SECONDS:-20}"
echo "== all tests passed"
