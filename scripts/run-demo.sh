#!/usr/bin/env bash
# Builds Run QLX and launches it on the bundled demo league, in a copy of
# demo/home made in the build folder (the checkout stays clean; settings
# changed in the demo are kept between runs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target runqlx runqlx-cli demo_home
cd build/demo-home
exec ../src/runqlx
