#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the whole suite again
# under the address and undefined-behaviour sanitizers, then each fuzz target
# for a short while. Every build treats warnings as errors (RUNQLX_WERROR).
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

echo "== fuzz targets"
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DRUNQLX_BUILD_FUZZ=ON -DRUNQLX_BUILD_GUI=OFF \
  -DRUNQLX_BUILD_TESTS=OFF -DRUNQLX_WERROR=ON
cmake --build build-fuzz -j "$jobs"
seconds=${RUNQLX_FUZZ_SECONDS:-20}
# Each target from a copy of its seeds, with its dictionary; a failing input is
# kept in build-fuzz/crashes/<target>/ and the end of the report is shown.
for f in build-fuzz/fuzz/*_fuzz; do
  [[ -x "$f" ]] || continue
  name=$(basename "$f")
  corpus="fuzz/corpus/$name"
  dict="fuzz/$name.dict"
  work=$(mktemp -d)
  log="$work.log"
  [[ -d "$corpus" ]] && cp -r "$corpus"/. "$work"/
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build-fuzz/crashes/$name/")
  [[ -f "$dict" ]] && args+=(-dict="$dict")
  mkdir -p "build-fuzz/crashes/$name"
  echo "-- $name for ${seconds}s"
  if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$f" "${args[@]}" "$work" >"$log" 2>&1; then
    # The sanitizer's or libFuzzer's report, from its first line.
    if grep -q 'ERROR: ' "$log"; then sed -n '/ERROR: /,$p' "$log" | head -n 80; else tail -n 40 "$log"; fi
    rm -rf "$work" "$log"
    exit 1
  fi
  grep -E '^#[0-9]+' "$log" | tail -n 1
  rm -rf "$work" "$log"
done
echo "== all tests passed"
