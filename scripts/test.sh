#!/usr/bin/env bash
# Installs what is missing, configures, builds into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNEL_WERROR=ON ${ZARNEL_CMAKE_ARGS:-}
cmake --build build
ctest --test-dir build --output-on-failure -j2 "$@"
