#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the normal build,
# then the library tests again in a build with the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh
export QT_QPA_PLATFORM=offscreen
scripts/build.sh build
(cd build && ctest --output-on-failure --parallel "$(nproc)")
scripts/build.sh build-sanitize -DTESRA_SANITIZE=ON -DTESRA_LIBRARY_ONLY=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)")
