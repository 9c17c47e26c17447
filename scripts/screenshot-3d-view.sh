#!/usr/bin/env bash
# Renders the 3D view of the orchard sample (current example 0) into docs/pavor-orchard.png,
# under a virtual display drawn by Mesa's software renderer. Run after scripts/build.sh build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target pavor_snapshot
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/views3d/pavor_snapshot examples/orchard.name docs/pavor-orchard.png 0 800 600
echo docs/pavor-orchard.png
