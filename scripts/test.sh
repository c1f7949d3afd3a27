#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the whole suite again
# under the address and undefined-behaviour sanitizers, then a Release build
# and its Debian package (checked with lintian), then each fuzz target for a
# short while. Every build treats warnings as errors (RUNQLX_WERROR).
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --with-tests
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build and test"
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRUNQLX_WERROR=ON
cmake --build build-tests -j "$jobs"
ctest --test-dir build-tests --output-on-failure -j "$jobs"

echo "== sanitizer build (address, undefined) and test"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRUNQLX_SANITIZE=ON -DRUNQLX_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Release build and its Debian package"
# The program as a packager builds it (no tests), then cpack -G DEB and the
# package's check: its files, its dependencies, lintian.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUNQLX_BUILD_TESTS=OFF -DRUNQLX_WERROR=ON
cmake --build build-release -j "$jobs"
packaging/check-deb.sh build-release

echo "== fuzz targets"
# Each target for a short while from its seeds, with its dictionary; a failing
# input is kept in build-fuzz/crashes/<target>/ and its report is shown.
scripts/fuzz.sh "${RUNQLX_FUZZ_SECONDS:-20}"
echo "== all tests passed"
