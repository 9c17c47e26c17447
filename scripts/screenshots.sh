#!/usr/bin/env bash
# Screenshots of the workbench under a virtual display, for looking at it as a user would:
#   scripts/screenshots.sh OUTDIR [BUILD_DIR]
# main.png: the main window with two datasets open; grid.png: a grid after moving the
# current cell and pressing Ctrl+Home.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/screenshots.sh OUTDIR [BUILD_DIR]}
build=${2:-build}
mkdir -p "$out"
xshot=../shared/tools/xshot
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for base in orchard second; do
  cp examples/orchard.name "$data/$base.name"
  cp examples/orchard.data "$data/$base.data"
done
$xshot "$out/main.png" --keys ctrl+o --type "$data/orchard.name" --keys Return \
  --keys ctrl+o --type "$data/second.name" --keys Return -- "$build/app/tesra"
$xshot "$out/grid.png" --wait 2 --keys ctrl+o --type "$data/orchard.name" --keys Return \
  --keys "Down Down Down Right Right" --keys ctrl+Home -- "$build/app/tesra"
