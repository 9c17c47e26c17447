#!/usr/bin/env bash
# Screenshots of the database browser's windows under a virtual display:
#   scripts/screenshots-database.sh OUTDIR [BUILD_DIR]
# sql-refused.png: New Query with two statements, refused; sql-kept.png: the dialog after the
# message, with the text kept; tree-after-delete.png: the tree, opened, after a query was
# deleted; progress.png: Run Query on a view of a hundred million rows.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/screenshots-database.sh OUTDIR [BUILD_DIR]}
build=${2:-build}
mkdir -p "$out"
xshot=../shared/tools/xshot
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fresh() { cp examples/orchard.db "$data/orchard.db"; }
open=(--keys ctrl+o --type "$data/orchard.db" --keys Return)
query=(--keys alt+q --keys n --type Two --keys Tab --type "SELECT 1; SELECT 2" --keys Tab --keys Return)
fresh
$xshot "$out/sql-refused.png" --wait 2 "${open[@]}" "${query[@]}" -- "$build/app/tesra"
fresh
$xshot "$out/sql-kept.png" --wait 2 "${open[@]}" "${query[@]}" --keys Return -- "$build/app/tesra"
fresh
$xshot "$out/tree-after-delete.png" --wait 2 "${open[@]}" --keys "Down Right Down Right Down Right End Right Down" \
  --keys Delete --keys Return -- "$build/app/tesra"
sqlite3 "$data/long.db" "CREATE VIEW counting AS WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k
  WHERE i < 100000000) SELECT i, i * 0.5 AS half FROM k;"
$xshot "$out/progress.png" --wait 2 --keys ctrl+o --type "$data/long.db" --keys Return --keys "End Right Down Menu" \
  --keys r -- "$build/app/tesra"
