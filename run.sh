#!/usr/bin/env bash
# Installs what is missing, builds the workbench and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh
scripts/build.sh build
if [ -x build/app/tesra ]; then
  exec build/app/tesra "$@"
fi
echo "The workbench window is not built yet; the library and its tests are."
