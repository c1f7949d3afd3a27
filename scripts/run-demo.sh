#!/usr/bin/env bash
# Builds Run QLX and launches it on the bundled demo league, in a copy of
# demo/home made in its own build folder, build-demo (the checkout stays
# clean; settings changed in the demo are kept between runs; a build by hand
# in "build", with another generator, does not get in its way).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-demo --target runqlx runqlx-cli demo_home
cd build-demo/demo-home
exec ../src/runqlx
