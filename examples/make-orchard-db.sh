#!/bin/sh
# Builds examples/orchard.db, the sample SQLite database of the database browser, from the
# orchard text pair: one table "orchard" whose field "class" (the ripeness) becomes the
# class of "Show Data", a stored query "Ripe Fruit" and a query with a parameter,
# "Fruit Of Colour". Needs the sqlite3 command-line program.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/orchard.db"
command -v sqlite3 >/dev/null || { echo "make-orchard-db.sh: sqlite3 is not installed" >&2; exit 1; }
rm -f "$out.tmp"
awk -F, '
  FNR == NR {
    if ($0 == "#attributes") { inAttributes = 1; next }
    if ($0 == "#class") { inAttributes = 0; next }
    if ($0 ~ /^#codes/) { inCodes = 1; next }
    if ($0 == "#End of codes") { inCodes = 0; next }
    if (inAttributes && !inCodes && $0 !~ /^#/) { split($0, f, "\t"); names[++n] = f[1]; types[n] = f[2] }
    next
  }
  FNR == 1 {
    print "BEGIN;"
    line = "CREATE TABLE orchard ("
    for (i = 1; i <= n; i++) {
      name = (i == n) ? "class" : names[i]
      line = line (i > 1 ? ", " : "") "\"" name "\" " (types[i] == "continuous" ? "DOUBLE" : "TEXT(20)")
    }
    print line ");"
  }
  NF > 1 {
    line = "INSERT INTO orchard VALUES ("
    for (i = 1; i <= n; i++) {
      v = $i
      if (v == "?") v = "NULL"
      else if (types[i] != "continuous") v = "\047" v "\047"
      line = line (i > 1 ? ", " : "") v
    }
    print line ");"
  }
  END {
    print "CREATE VIEW \"Ripe Fruit\" AS SELECT * FROM orchard WHERE class = \047ripe\047;"
    print "CREATE TABLE \"TesraQueryDefs\" (Name TEXT PRIMARY KEY COLLATE NOCASE, Type INTEGER, SQL TEXT, Parameters TEXT);"
    print "INSERT INTO \"TesraQueryDefs\" VALUES (\047Ripe Fruit\047, 0, \047SELECT * FROM orchard WHERE class = \047\047ripe\047\047\047, \047\047);"
    print "INSERT INTO \"TesraQueryDefs\" VALUES (\047Fruit Of Colour\047, 0, \047SELECT * FROM orchard WHERE colour = :colour\047, \047colour\t10\n\047);"
    print "COMMIT;"
  }
' "$here/orchard.name" "$here/orchard.data" | sqlite3 "$out.tmp"
mv "$out.tmp" "$out"
echo "wrote $out"
