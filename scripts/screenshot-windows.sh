#!/usr/bin/env bash
# Pictures of the windows whose layout is judged by eye (grids, lists and dialogs on Qt's
# offscreen platform, the 3D view under a virtual display), one PNG each:
#   scripts/screenshot-windows.sh OUTDIR [BUILD_DIR]
# Run after the test programs are built (scripts/build.sh build).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/screenshot-windows.sh OUTDIR [BUILD_DIR]}
build=${2:-build}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The tests find the sample files from the build folder, as under ctest.
cd "$build"
TESRA_SCREENSHOTS="$out" QT_QPA_PLATFORM=offscreen tests/app_tests --gtest_filter='WindowScreenshots.*' >/dev/null
TESRA_SCREENSHOTS="$out" QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  tests/views3d_tests --gtest_filter='WindowScreenshots3D.*' >/dev/null
ls "$out"/*.png
