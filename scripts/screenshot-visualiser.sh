#!/usr/bin/env bash
# Pictures the visualiser's global view of the orchard sample into
# docs/visualiser-orchard.png, on Qt's offscreen platform. Run after scripts/build.sh build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target visualiser_snapshot
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
XDG_CONFIG_HOME="$profile" QT_QPA_PLATFORM=offscreen build/app/visualiser_snapshot examples/orchard.name docs/visualiser-orchard.png 1000 640
echo docs/visualiser-orchard.png
